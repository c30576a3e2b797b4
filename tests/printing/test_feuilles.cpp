// The fixed sheet layouts against their numbers, through the recording surface.
#include "printing/feuilles.h"

#include "tests/printing/imprimante_test.h"

#include <gtest/gtest.h>

TEST(Feuilles, NombreDeCartesParPage) {
    EXPECT_EQ(fn_CartesParPage(Disposition::DeuxCartes), 2);
    EXPECT_EQ(fn_CartesParPage(Disposition::TroisCartes), 3);
    EXPECT_EQ(fn_CartesParPage(Disposition::TroisGrandes), 3);
    EXPECT_EQ(fn_CartesParPage(Disposition::SixCartes), 6);
}
