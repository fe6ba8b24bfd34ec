#include "core/painting.hpp"

#include <gtest/gtest.h>

namespace corvane::shell {
namespace {

TEST(Painting, OpenGlIsSoftwareWithoutARenderNodeTheUserMayOpen) {
    struct Case {
        std::vector<std::string> devices;
        bool software;
    };
    const Case cases[] = {
        {{}, true},                                // no /dev/dri: a virtual machine, Xvfb
        {{"card0"}, true},                         // a display device that cannot draw
        {{"by-path", "card0"}, true},              // the folder udev adds beside the devices
        {{"card0", "renderD128"}, false},          // a graphics card
        {{"card1", "renderD129", "card0"}, false}  // a second card's node is enough
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opengl_draws_in_software(c.devices), c.software)
            << "devices: " << ::testing::PrintToString(c.devices);
    }
}

}  // namespace
}  // namespace corvane::shell
