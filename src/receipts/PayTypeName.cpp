/*
 * Forwards to PayMethods, so receipts keep no name table themselves.
 */
#include "receipts/PayTypeName.h"

#include "payment/PayMethods.h"

QString PayTypeName(int code) {
    return PayMethods::nameOf(code);
}
