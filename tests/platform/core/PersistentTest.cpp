/*
 * Tests the base persistent object. ClassName drops namespaces. Assign copies when the source's
 * AssignTo knows the target type, and otherwise raises EConvertError naming both classes, or 'nil'
 * for a null source. TCopyable copies only onto its own kind and hands every other target to the
 * base AssignTo.
 */
#include "platform/core/Persistent.h"

#include <gtest/gtest.h>

namespace {

// Has no AssignTo of its own, so any Assign from it fails.
class TSettingsGroup : public platform::TPersistent {};

// A persistent that knows how to copy itself onto its own kind.
class TCopyable : public platform::TPersistent {
public:
    int Value = 0;

protected:
    // Falling through to the base AssignTo is what produces the 'Cannot assign' error for other
    // targets, as the last test shows.
    void AssignTo(platform::TPersistent *dest) const override
    {
        if (auto *target = dynamic_cast<TCopyable *>(dest)) {
            target->Value = Value;
            return;
        }
        platform::TPersistent::AssignTo(dest);
    }
};

} // namespace

namespace outer::inner {
class TNested : public platform::TObject {};
} // namespace outer::inner

TEST(PersistentTest, ClassNameDropsNamespaces)
{
    outer::inner::TNested nested;
    EXPECT_EQ(nested.ClassName(), QStringLiteral("TNested"));
    // A null object's class name reads 'nil'.
    EXPECT_EQ(platform::ClassNameOf(nullptr), QStringLiteral("nil"));
}

TEST(PersistentTest, AssigningAGroupWithoutCopyFailsWithBothClassNames)
{
    TSettingsGroup target;
    TSettingsGroup source;
    try {
        target.Assign(&source);
        FAIL() << "Assign should fail";
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TSettingsGroup to a TSettingsGroup"));
    }
}

TEST(PersistentTest, AssigningNilNamesNil)
{
    TCopyable target;
    try {
        target.Assign(nullptr);
        FAIL() << "Assign should fail";
    } catch (const platform::EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a nil to a TCopyable"));
    }
}

TEST(PersistentTest, ASourceThatCanCopyItselfIsCopied)
{
    TCopyable source;
    source.Value = 42;
    TCopyable target;
    target.Assign(&source);
    EXPECT_EQ(target.Value, 42);

    TSettingsGroup other;
    // A TSettingsGroup target is not a TCopyable, so the copy falls to the base and fails.
    EXPECT_THROW(other.Assign(&source), platform::EConvertError);
}
