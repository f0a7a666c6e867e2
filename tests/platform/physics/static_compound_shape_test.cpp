// A static compound's tree, built once its children are in: every child is a leaf that knows its
// index, and a long row of children, as a maze's pieces come, still makes a shallow tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "platform/physics/physics_shapes.h"

namespace mz::platform {
namespace {

int depth(const btDbvtNode* node) {
  return node->isleaf() ? 1 : 1 + std::max(depth(node->childs[0]), depth(node->childs[1]));
}

void expectLeavesKnowTheirChildren(btCompoundShape& shape) {
  ASSERT_EQ(shape.getDynamicAabbTree()->m_leaves, shape.getNumChildShapes());
  for (int i = 0; i < shape.getNumChildShapes(); ++i) EXPECT_EQ(shape.getChildList()[i].m_node->dataAsInt, i);
}

TEST(StaticCompoundShape, ARowOfChildrenMakesAShallowTreeThatKeepsTrackOfThem) {
  btBoxShape piece({0.05f, 2.0f, 2.0f});
  const auto placed = [](int i) { return btTransform(btQuaternion::getIdentity(), btVector3(4.0f * i, 0, 0)); };
  for (int count : {1, 2, 5, 1000}) {
    StaticCompoundShape shape(count);
    for (int i = 0; i < count; ++i) shape.addChildShape(placed(i), &piece);
    EXPECT_FALSE(shape.hasTree());
    shape.buildTree();
    ASSERT_TRUE(shape.hasTree()) << count;
    expectLeavesKnowTheirChildren(shape);
    const auto leaves = static_cast<unsigned>(count);
    EXPECT_LE(depth(shape.getDynamicAabbTree()->m_root), 2 * std::bit_width(leaves) + 1) << count;

    // Later children go into the tree, and Bullet's removal, which swaps the last child in, keeps
    // the leaves in step.
    shape.addChildShape(placed(count), &piece);
    shape.removeChildShapeByIndex(0);
    expectLeavesKnowTheirChildren(shape);
    shape.buildTree();  // once built, left as it is
    expectLeavesKnowTheirChildren(shape);
  }
}

}  // namespace
}  // namespace mz::platform
