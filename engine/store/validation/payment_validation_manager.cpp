/*
 * Keeps purchase receipts in a JSON file and hands them one at a time to a validation request. Add
 * stores an entry and tries to start; TryStartValidation settles front entries that already hold a
 * verdict, then sends the next one. The answer comes back through OnValidated, which saves the
 * verdict, has Finish pass it to the payment manager and drop the entry, and starts the following
 * one. `busy` stays true from sending to the answer, so no second request overlaps.
 */
#include "engine/store/validation/payment_validation_manager.h"

#include "engine/core/app_paths.h"
#include "engine/core/container.h"
#include "engine/core/net/reachability.h"
#include "engine/core/paths.h"
#include "engine/diagnostics/analytics/analytics_event.h"
#include "engine/diagnostics/analytics/analytics_manager.h"
#include "engine/store/payment_manager.h"
#include "platform/json/json_mapper.h"
#include "platform/json/read_error.h"
#include "platform/os/files.h"
#include "platform/text/enum_names.h"

#include <algorithm>

namespace OrvelEngine::PaymentSystem::Validation
{
namespace
{

const Logging::ConsoleLogger Log("PaymentValidationManager");

} // namespace

PaymentValidationManager::PaymentValidationManager(std::string paymentServiceName,
                                                   Analytics::IAnalyticsManager* analytics,
                                                   PaymentManager& paymentManager)
    : analytics(analytics), dataPath(Utils::PathCombine(AppPaths::PersistentData(), Filename)),
      paymentManager(paymentManager)
{
    // With no provider the default ValidationRequest is used, which passes every receipt; the
    // check below keeps it from running while validation is enabled.
    auto* provider = Container::TryGet<IValidationRequestProvider>();
    validationRequest =
        provider ? provider->Create(paymentServiceName) : std::make_shared<ValidationRequest>(paymentServiceName);
    // Loaded entries are not sent from here; they wait for the first TryStartValidation or Add.
    Load();
    if (PaymentManager::ValidationEnabled() && !provider)
    {
        // Only OnValidated clears this flag, and it runs only after a request was sent, so the
        // queue stays blocked while Add still saves to the file.
        busy = true;
        Log.Error("Validation check is enabled but there is no way to execute the validation request");
    }
}

PaymentValidationManager::~PaymentValidationManager() = default;

void PaymentValidationManager::Load()
{
    if (!Platform::Files::IsFile(dataPath))
    {
        return;
    }
    const auto text = Platform::Files::ReadText(dataPath);
    if (!text)
    {
        Log.Error("Load. " + text.Error());
        return;
    }
    auto read = FromJsonText<std::vector<ValidationRequestModel>>(*text);
    if (!read)
    {
        // Without what the reader last read, which may be part of a receipt.
        Log.Error("Load. Can't parse " + dataPath + ": " + Platform::ShownReadError(read.Error()));
        return;
    }
    requests = std::move(*read);
}

void PaymentValidationManager::Save()
{
    // An empty queue is stored as no file at all, which Load reads as nothing queued.
    if (!requests || requests->empty())
    {
        if (const auto removed = Platform::Files::Remove(dataPath); !removed)
        {
            Log.Error("Save. " + removed.Error());
        }
        return;
    }
    if (const auto written = Platform::Files::WriteAtomically(dataPath, ToJsonText(*requests)); !written)
    {
        Log.Error("Save. " + written.Error());
    }
}

// An entry whose verdict has arrived still counts until Finish erases it.
bool PaymentValidationManager::IsQueued(std::string_view iapId) const
{
    return requests && std::ranges::any_of(*requests, [iapId](const auto& queued) { return queued.IapId == iapId; });
}

// Saves before sending, so the receipt outlasts a game that ends during the request. While another
// request runs, the entry just waits: OnValidated starts the next one.
void PaymentValidationManager::Add(ValidationRequestModel model)
{
    if (!requests)
    {
        requests.emplace();
    }
    requests->push_back(std::move(model));
    Save();
    TryStartValidation();
}

bool PaymentValidationManager::TryStartValidation()
{
    // A verdict that came before the game was ended, and was not recorded then, is recorded without asking again.
    while (!busy && requests && !requests->empty() && requests->front().Verdict)
    {
        // Copied because Finish erases the queue's entry, which a reference would still point to.
        // With a queue of A (verdict 1) and B (none), A is recorded here as Passed, then B is sent
        // below.
        const ValidationRequestModel decided = requests->front();
        Finish(decided, static_cast<ValidationResult>(*decided.Verdict));
    }
    if (busy || !requests || requests->empty() || !Utils::IsNetworkReachable() || !validationRequest->IsAvailable())
    {
        return false;
    }
    ExecuteValidation(requests->front());
    // True even when the request answered at once and the entry has already left the queue.
    return true;
}

void PaymentValidationManager::SendStatus(const ValidationRequestModel& model, std::string_view iapId,
                                          std::string_view step, std::string_view detail) const
{
    if (!analytics)
    {
        return;
    }
    Analytics::AnalyticsEvent event("iap_status");
    event.AddAttribute("sku", model.Sku);
    // The id can come from the backend's answer, so the attribute is left out when it is empty.
    if (!iapId.empty())
    {
        event.AddAttribute("entity_id", iapId);
    }
    event.AddAttribute("entity_name", step).AddAttribute("entity_source", detail);
    SendWithAttribution(analytics, event, model.Attribution);
}

void PaymentValidationManager::ExecuteValidation(const ValidationRequestModel& model)
{
    // Set before Execute, since a request that answers at once clears it inside that call; set
    // afterwards, it would stay true and block the queue.
    busy = true;
    SendStatus(model, model.IapId, "validation_start", model.PaymentId);
    // The request may answer at once or frames later; the manager outlives it, as the platform owns both.
    validationRequest->Execute(model.IapId, model.Sku, model.Receipt(),
                               ValidationCallback(this, [this, model](ValidationResult result, std::string iapId) {
                                   // `model` is the lambda's own copy: an Add during the wait can
                                   // reallocate the vector and leave a reference to the front
                                   // entry dangling.
                                   OnValidated(model, result, iapId);
                               }));
}

// The entry is looked up by the id that was sent; the returned `iapId` goes only to analytics.
void PaymentValidationManager::OnValidated(const ValidationRequestModel& model, ValidationResult result,
                                           const std::string& iapId)
{
    SendStatus(model, iapId, "validation_completed", EnumName(result));
    busy = false;
    // The verdict is kept with the entry first, so that a game ended before the purchase is recorded records it at
    // the next start instead of losing it, and sends the receipt no second time.
    ValidationRequestModel decided = model;
    decided.Verdict = static_cast<std::int32_t>(result);
    if (requests)
    {
        const auto found =
            std::ranges::find_if(*requests, [&](const auto& queued) { return queued.IapId == model.IapId; });
        if (found != requests->end())
        {
            found->Verdict = decided.Verdict;
            Save();
        }
    }
    Finish(decided, result);
    // Runs last, when the finished entry is gone and `busy` is false, so the new front entry is
    // the one sent.
    TryStartValidation();
}

// Serves both fresh verdicts and those loaded from the file. Removing the last entry makes Save
// delete the file.
void PaymentValidationManager::Finish(const ValidationRequestModel& model, ValidationResult result)
{
    // Recorded before the entry goes: the record ignores a purchase that it holds already.
    paymentManager.OnFinishValidation(model, result);
    if (requests)
    {
        const auto found =
            std::ranges::find_if(*requests, [&](const auto& queued) { return queued.IapId == model.IapId; });
        if (found != requests->end())
        {
            requests->erase(found);
        }
    }
    Save();
}

// Ignores the sku and the receipt and calls back before returning, so OnValidated runs inside this
// call.
void ValidationRequest::Execute(std::string iapId, std::string, Json, ValidationCallback callback)
{
    callback(ValidationResult::Passed, iapId);
}

} // namespace OrvelEngine::PaymentSystem::Validation
