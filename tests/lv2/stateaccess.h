#pragma once
// Test helper: the plug-in's state interface called directly, with a store and a retrieve of
// the test's own over a map of key -> (type, bytes), so that a test can hand the plug-in any
// state, also one no host would write.
#include "lv2bundle.h"

#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <cstring>
#include <map>
#include <vector>

namespace lv2test {

struct StoredValue {
    uint32_t type = 0;
    std::vector<uint8_t> bytes;
};
using StateMap = std::map<uint32_t, StoredValue>;

inline const LV2_State_Interface& stateInterface(lv2host::Instance& instance)
{
    return *static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance.lilvInstance(), LV2_STATE__interface));
}

inline LV2_State_Status saveInto(lv2host::Instance& instance, StateMap& state)
{
    const auto store = [](LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type,
                          uint32_t) {
        const auto* bytes = static_cast<const uint8_t*>(value);
        (*static_cast<StateMap*>(handle))[key] = {type, std::vector<uint8_t>(bytes, bytes + size)};
        return LV2_STATE_SUCCESS;
    };
    return stateInterface(instance).save(instance.handle(), store, &state, 0, nullptr);
}

inline LV2_State_Status restoreFrom(lv2host::Instance& instance, const StateMap& state)
{
    const auto retrieve = [](LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                             uint32_t* flags) -> const void* {
        const auto& map = *static_cast<const StateMap*>(handle);
        const auto found = map.find(key);
        if (found == map.end())
            return nullptr;
        *size = found->second.bytes.size();
        *type = found->second.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        static const uint8_t nothing = 0;  // a value of no bytes still has an address
        return found->second.bytes.empty() ? &nothing : found->second.bytes.data();
    };
    return stateInterface(instance).restore(instance.handle(), retrieve, const_cast<StateMap*>(&state), 0, nullptr);
}

inline StoredValue intValue(int32_t value)
{
    StoredValue stored;
    stored.type = bundleWorld().uris().map(LV2_ATOM__Int);
    stored.bytes.resize(sizeof(value));
    std::memcpy(stored.bytes.data(), &value, sizeof(value));
    return stored;
}

inline uint32_t pageKey()
{
    return bundleWorld().uris().map(lv2identity::editorPageKey);
}

inline uint32_t scaleKey()
{
    return bundleWorld().uris().map(lv2identity::editorScaleKey);
}

// The editor's page and "Scale GUI" step the instance would save.
inline std::pair<int32_t, int32_t> editorSettings(lv2host::Instance& instance)
{
    StateMap saved;
    EXPECT_EQ(saveInto(instance, saved), LV2_STATE_SUCCESS);
    int32_t page = -1;
    int32_t scale = -1;
    if (saved.count(pageKey()) && saved[pageKey()].bytes.size() == 4)
        std::memcpy(&page, saved[pageKey()].bytes.data(), 4);
    if (saved.count(scaleKey()) && saved[scaleKey()].bytes.size() == 4)
        std::memcpy(&scale, saved[scaleKey()].bytes.data(), 4);
    return {page, scale};
}

} // namespace lv2test
