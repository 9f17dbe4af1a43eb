/*
 * Fills a ServiceKeys from a JSON file and logs each problem instead of throwing on it. One table,
 * Fields, drives the work: its names serve to spot unknown entries, and then each row is looked
 * up, checked and stored. Keys start out empty and are written only after their check, so a
 * problem with one leaves the others unaffected.
 */
#include "content/ServicesReader.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentFile.h"
#include "platform/system/Log.h"

namespace ws {
namespace {

// One row per key. A new service key needs a row here, and the log texts in Read that spell out
// the key names need it too.
struct KeyField {
    std::string_view name;
    // Tells which string of a ServiceKeys the row fills, so one loop can store them all.
    std::string ServiceKeys::*member;
    bool (*valid)(std::string_view);
    std::string_view form;
    std::string_view off;  // what goes without it
};

const std::vector<KeyField>& Fields() {
    static const std::vector<KeyField> fields{
        {"eventLogKey", &ServiceKeys::eventLogKey, &ServiceKeys::IsEventLogKey, "20 upper-case letters and digits",
         "the events analytics service is off"},
        {"attributionKey", &ServiceKeys::attributionKey, &ServiceKeys::IsAttributionKey, "22 letters and digits",
         "the attribution service is off"},
        {"RewardedId", &ServiceKeys::rewardedId, &ServiceKeys::IsRewardedId,
         "an 11-character prefix of lower-case letters and hyphens, 16 digits, \"/\" and 10 digits",
         "the rewarded ads are off"},
    };
    return fields;
}

// The parser's own words can quote the text around the fault, which may be a key: only the
// file and the place are kept.
std::string WithoutQuote(const std::string& message) {
    // Matches the wording of the parse failure in ContentFile.cpp; the two must change together,
    // or the parser's quote would reach the log. Messages without these words pass through whole.
    const std::size_t detail = message.find(": not valid JSON");
    return detail == std::string::npos ? message : message.substr(0, detail) + ": not valid JSON";
}

}  // namespace

ServiceKeys ServicesReader::Read(const std::filesystem::path& file) {
    ServiceKeys keys;
    const std::string shown = file.generic_string();
    nlohmann::json root;
    try {
        root = ContentFile::Read(file);
    } catch (const ContentError& error) {
        Log::Warning(WithoutQuote(error.what()) + "; eventLogKey, attributionKey and RewardedId are not set, so "
                     "the events analytics, the attribution service and the rewarded ads are off");
        return keys;
    }
    // A list or a bare number is valid JSON and gets this far, but has no named fields to look up.
    if (!root.is_object()) {
        Log::Warning(shown + ": must be an object of eventLogKey, attributionKey and RewardedId; the services "
                     "that need them are off");
        return keys;
    }
    std::vector<std::string_view> known;
    for (const KeyField& field : Fields()) known.push_back(field.name);
    for (const auto& item : root.items()) {
        // Empty when there is no name to suggest; the hint is then left out.
        const std::string_view nearest = ContentEntry::Nearest(item.key(), known);
        bool isKnown = false;
        for (std::string_view name : known) isKnown = isKnown || name == item.key();
        if (!isKnown)
            Log::Warning(shown + ": \"" + item.key() + "\" is not a service key" +
                         (nearest.empty() ? std::string() : "; did you mean \"" + std::string(nearest) + "\"?") +
                         " It is ignored");
    }
    for (const KeyField& field : Fields()) {
        const auto found = root.find(std::string(field.name));
        std::string problem;
        if (found == root.end()) {
            problem = "is missing";
        } else if (!found->is_string() || !field.valid(found->get_ref<const std::string&>())) {
            // States the expected form and not the value found. The type is tested before the
            // form, since taking a string reference from a number would throw: 12 for eventLogKey
            // ends here and the key stays empty.
            problem = "must be " + std::string(field.form);
        } else {
            keys.*field.member = found->get<std::string>();
            continue;
        }
        Log::Warning(shown + ": \"" + std::string(field.name) + "\" " + problem + "; " + std::string(field.off));
    }
    return keys;
}

}  // namespace ws
