#pragma once

#include "platform/uikit/web/WKWebView.h"
#include "ui/ParentViewController.h"

#include <memory>

class UIActivityIndicatorView;

// Which of the maker's legal pages the web page screen shows.
enum class CMSType { termsOfUse, privacyPolicy };

// One of the maker's legal pages in a web view, with a spinner until it has loaded.
class CMSVC : public ParentViewController, public WKNavigationDelegate {
    ZB_OBJECT(CMSVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    void loadCMSContent();
    void didFinish(WKWebView& webView, const std::shared_ptr<WKNavigation>& navigation) override;
    void didFail(WKWebView& webView, const std::shared_ptr<WKNavigation>& navigation,
                 const NSError& error) override;

    std::weak_ptr<WKWebView> webViewCMSContent;
    std::weak_ptr<UIActivityIndicatorView> activityLoader;
    CMSType cmsType = CMSType::termsOfUse;
};
