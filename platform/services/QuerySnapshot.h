#pragma once

#include "platform/foundation/Value.h"

#include <string>
#include <vector>

// One document of a collection: its identifier and its fields.
class QueryDocumentSnapshot {
public:
    QueryDocumentSnapshot(std::string documentID, Dictionary fields)
        : documentID(std::move(documentID))
        , fields_(std::move(fields)) {}

    std::string documentID;
    const Dictionary& data() const { return fields_; }

private:
    Dictionary fields_;
};

// The documents a collection held when it was read, in the order the service gave them.
class QuerySnapshot {
public:
    explicit QuerySnapshot(std::vector<QueryDocumentSnapshot> documents)
        : documents(std::move(documents)) {}

    std::vector<QueryDocumentSnapshot> documents;
    bool isEmpty() const { return documents.empty(); }
    std::size_t count() const { return documents.size(); }
};
