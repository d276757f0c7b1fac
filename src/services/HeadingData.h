#pragma once

#include <string>

/// A notification's text: its title and its body.
struct HeadingData {
    std::string Title;
    std::string Discription;
};
