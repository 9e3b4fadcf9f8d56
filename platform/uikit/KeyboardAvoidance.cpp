/*
 * Creates the one settings object on first use.
 */
#include "platform/uikit/KeyboardAvoidance.h"

KeyboardAvoidance& KeyboardAvoidance::shared() {
    static KeyboardAvoidance component;
    return component;
}
