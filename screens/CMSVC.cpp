/*
 * Shows the privacy policy or the terms of the web site in a web view, with a spinner that
 * didFinish and didFail stop. The page is loaded once, in viewDidLoad, and cmsType picks both its
 * path and the title, so it must be set before the view loads.
 */
#include "screens/CMSVC.h"

#include "data/AppSettings.h"
#include "platform/uikit/UIActivityIndicatorView.h"

ZB_REGISTER_CLASS(CMSVC, ParentViewController) {
    c.outlet("webViewCMSContent", &CMSVC::webViewCMSContent);
    c.outlet("activityLoader", &CMSVC::activityLoader);
}

void CMSVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    loadCMSContent();
}

void CMSVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    setNavigationBar(cmsType == CMSType::privacyPolicy ? "Privacy Policy" : "Term Of Use", true);
    setLeftBarButton("\U00100189 Back");
}

void CMSVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

void CMSVC::loadCMSContent() {
    auto webView = webViewCMSContent.lock();
    // Set before load, which reports the start of the navigation before it returns. The web view
    // holds its delegate weakly, so no ownership cycle arises.
    if (webView)
        webView->setNavigationDelegate(sharedAs<CMSVC>());
    auto spinner = activityLoader.lock();
    if (spinner)
        spinner->startAnimating();
    const std::string path = cmsType == CMSType::privacyPolicy ? "/privacy" : "/terms";
    auto url = URL::string(AppSettings::shared().webSiteAddress + path);
    if (!url) {
        // Without a load no delegate call will come, so the spinner is stopped here.
        if (spinner)
            spinner->stopAnimating();
        return;
    }
    if (webView)
        webView->load(URLRequest(*url, URLRequest::CachePolicy::useProtocolCachePolicy, 60));
}

void CMSVC::didFinish(WKWebView&, const std::shared_ptr<WKNavigation>&) {
    if (auto spinner = activityLoader.lock())
        spinner->stopAnimating();
}

// Comes after the commit, for example when the server answers with status 404.
void CMSVC::didFail(WKWebView&, const std::shared_ptr<WKNavigation>&, const NSError&) {
    if (auto spinner = activityLoader.lock())
        spinner->stopAnimating();
}
