#pragma once

#include "platform/services/CollectionReference.h"

#include <memory>
#include <string>

// The document database of the configured backend, read over HTTP (see CollectionReference for
// the wire format). Main thread only.
class DocumentDatabase {
public:
    static std::shared_ptr<DocumentDatabase> defaultDatabase();

    // Where the collections are read from; empty: nowhere, every read fails.
    void configure(std::string documentsURL) { documentsURL_ = std::move(documentsURL); }

    CollectionReference collection(const std::string& path) const { return {documentsURL_, path}; }

private:
    std::string documentsURL_;
};
