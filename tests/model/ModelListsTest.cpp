// The list operations every configuration list shares, over every list class.
#include "model/CycleStreamDevice.h"
#include "model/MapImage.h"
#include "model/MosaicMedia.h"
#include "model/NamedDevice.h"
#include "model/NamedProgramDevice.h"
#include "model/NamedStreamDevice.h"
#include "model/ServiceInfos.h"
#include "model/WindowGroup.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace
{

// A typed test takes one type parameter, so this pairs a list class with its element class.
template <class List, class Element> struct ListKind {
    using ListType = List;
    using ElementType = Element;
};

// An element with that id; streams and programs are made without a device.
template <class T> QSharedPointer<T> makeElement(uint32_t id)
{
    // The branch not taken is discarded for each T, so element classes whose create takes no
    // argument still compile, and so do the two that need one.
    QSharedPointer<T> e;
    if constexpr (std::is_same_v<T, NamedStreamDevice> || std::is_same_v<T, NamedProgramDevice>)
        e = T::create({});
    else
        e = T::create();
    e->setId(id);
    return e;
}

template <class K> class ModelListTest : public ::testing::Test
{
protected:
    using List = typename K::ListType;
    using Element = typename K::ElementType;

    QSharedPointer<List> listOf(const std::vector<uint32_t> &ids)
    {
        QSharedPointer<List> list = List::create();
        for (uint32_t id : ids)
            list->append(makeElement<Element>(id));
        return list;
    }
    // The cast brings the ids to one type, so a single expected vector serves for each list class.
    static std::vector<uint32_t> idsOf(const List &list)
    {
        std::vector<uint32_t> ids;
        for (const auto &e : list)
            ids.push_back(static_cast<uint32_t>(e->getId()));
        return ids;
    }
};

using ListKinds =
    ::testing::Types<ListKind<NamedDeviceList, NamedDevice>, ListKind<NamedStreamDeviceList, NamedStreamDevice>,
                     ListKind<NamedProgramDeviceList, NamedProgramDevice>, ListKind<ServiceInfosList, ServiceInfos>,
                     ListKind<MosaicMediaList, MosaicMedia>, ListKind<MapImageList, MapImage>,
                     ListKind<CycleStreamDeviceList, CycleStreamDevice>, ListKind<WindowGroupList, WindowGroup>>;
// Each test below runs once per entry, eight times in all. A new list class is covered by adding
// its pair to ListKinds.
TYPED_TEST_SUITE(ModelListTest, ListKinds);

} // namespace

TYPED_TEST(ModelListTest, GetByIdTakesTheFirstOfEqualIdsAndNullWhenAbsent)
{
    // The base class depends on the type parameter, so its members must be reached through this->
    // to be found.
    auto list = this->listOf({7, 3, 7});
    // This compares pointers, not ids, as both elements with id 7 would pass an id check.
    EXPECT_EQ(list->getById(7), list->at(0));
    EXPECT_TRUE(list->getById(9).isNull());
    EXPECT_TRUE(TypeParam::ListType::create()->getById(0).isNull());
}

TYPED_TEST(ModelListTest, GetMaxIdComparesUnsigned)
{
    EXPECT_EQ(TypeParam::ListType::create()->getMaxId(), 0u);
    // 4000000000 is above the signed 32-bit limit of 2147483647. As an int it would be -294967296,
    // and 12 would come out as the maximum.
    EXPECT_EQ(this->listOf({5, 4000000000u, 12})->getMaxId(), 4000000000u);
}

TYPED_TEST(ModelListTest, RemoveByIdRemovesEveryMatchAndKeepsTheOrder)
{
    // The matches stand at the start, in the middle and at the end, so a loop that skips an
    // element after removing one would be caught. The return value is the number removed, or 0 if
    // there was no match.
    auto list = this->listOf({1, 2, 1, 3, 1});
    EXPECT_EQ(list->removeById(1), 3);
    EXPECT_EQ(this->idsOf(*list), (std::vector<uint32_t>{2, 3}));
    EXPECT_EQ(list->removeById(9), 0);
}

TYPED_TEST(ModelListTest, TakeByIdTakesOnlyTheFirst)
{
    auto list = this->listOf({4, 2, 4});
    // Kept before the call, because takeById removes the element from the list.
    auto first = list->at(0);
    EXPECT_EQ(list->takeById(4), first);
    EXPECT_EQ(this->idsOf(*list), (std::vector<uint32_t>{2, 4}));
    EXPECT_TRUE(list->takeById(8).isNull());
}

TYPED_TEST(ModelListTest, AppendOfANullListAddsNothingAndOfItselfDoublesOnce)
{
    auto list = this->listOf({1, 2});
    list->append(QSharedPointer<typename TypeParam::ListType>());
    EXPECT_EQ(list->size(), 2);
    // The element count has to be fixed before copying starts, or the loop would chase its own
    // growing end.
    list->append(list);
    EXPECT_EQ(this->idsOf(*list), (std::vector<uint32_t>{1, 2, 1, 2}));
    // Appending shares the element pointers instead of cloning them, so a change through entry 0
    // also shows in entry 2.
    EXPECT_EQ(list->at(0), list->at(2));
}

TYPED_TEST(ModelListTest, CloneMakesNewElementsInTheSameOrder)
{
    // The ids are out of order on purpose, so a clone that sorted them would fail.
    auto list = this->listOf({3, 1, 2});
    auto copy = list->clone();
    ASSERT_EQ(copy->size(), 3);
    EXPECT_EQ(this->idsOf(*copy), (std::vector<uint32_t>{3, 1, 2}));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(copy->at(i).data(), list->at(i).data());
}
