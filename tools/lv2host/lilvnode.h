#pragma once
// A lilv node that frees itself. Threading: as the lilv world it belongs to.
#include <lilv/lilv.h>

namespace lv2host {

struct LilvNodeHolder {
    explicit LilvNodeHolder(LilvNode* made) : node(made) {}
    ~LilvNodeHolder() { lilv_node_free(node); }
    LilvNodeHolder(const LilvNodeHolder&) = delete;
    LilvNodeHolder& operator=(const LilvNodeHolder&) = delete;
    LilvNode* node;
};

} // namespace lv2host
