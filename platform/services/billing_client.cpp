/*
 * Keeps one process-wide billing client factory, empty until SetClientFactory assigns it;
 * ClientFactory returns a reference to that same object, so later replacements show through it.
 */
#include "platform/services/billing_client.h"

namespace Platform::Billing
{
namespace
{

BillingClientFactory& Factory()
{
    static BillingClientFactory factory;
    return factory;
}

} // namespace

const char* SkuTypeName(SkuType type)
{
    return type == SkuType::Subs ? "subs" : "inapp";
}

const BillingClientFactory& ClientFactory()
{
    return Factory();
}

void SetClientFactory(BillingClientFactory factory)
{
    Factory() = std::move(factory);
}

} // namespace Platform::Billing
