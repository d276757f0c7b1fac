/*
 * Names the two weights a font file is looked up by.
 */
#pragma once

enum class FontStyle { Regular, Bold };
