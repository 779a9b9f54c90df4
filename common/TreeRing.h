#pragma once
// A tree whose nodes know their parent (`Parent()`) becomes a ring when a
// node is hung under itself or under one of its descendants: no walk up or
// down it ever ends. Code that lets a script or a caller move nodes asks
// first.

// True when `node` is `newParent` or one of `newParent`'s ancestors.
template <class Node, class ParentNode>
bool WouldMakeRing(const Node& node, const ParentNode* newParent) {
    for (const ParentNode* above = newParent; above; above = above->Parent())
        if (above == &node) return true;
    return false;
}
