/*
 * Looks for one openable render node by its name prefix; an empty list means software drawing.
 */
#include "core/painting.hpp"

namespace corvane::shell {

bool opengl_draws_in_software(const std::vector<std::string>& openable_dri_devices) {
    for (const std::string& name : openable_dri_devices) {
        if (name.starts_with("renderD")) return false;
    }
    return true;
}

}  // namespace corvane::shell
