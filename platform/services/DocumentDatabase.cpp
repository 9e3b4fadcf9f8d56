/*
 * Creates the shared database on first use and keeps it.
 */
#include "platform/services/DocumentDatabase.h"

std::shared_ptr<DocumentDatabase> DocumentDatabase::defaultDatabase() {
    static auto database = std::make_shared<DocumentDatabase>();
    return database;
}
