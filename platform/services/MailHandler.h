#pragma once

#include <memory>
#include <string>
#include <vector>

// Whether the desktop has a program for mailto: links (the desktop backs it with a real check;
// without one installed, mail cannot be sent).
class MailHandler {
public:
    virtual ~MailHandler() = default;
    virtual bool hasMailHandler() const = 0;

    static std::shared_ptr<MailHandler> shared();
    static void setShared(std::shared_ptr<MailHandler> handler);
};

// A mailto: address (RFC 6068): the recipients joined with commas, then the subject and the
// body as query fields, every character outside the unreserved set percent-encoded (line breaks
// as %0D%0A), so that no part of a text can change another.
std::string mailtoAddress(const std::vector<std::string>& recipients, const std::string& subject,
                          const std::string& body);
