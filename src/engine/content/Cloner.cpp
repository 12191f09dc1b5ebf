/*
 * Copies an object tree in two passes. CopyTree first creates the objects, transforms and
 * components, noting each source with its copy in Remap and each component pair in a list. Clone
 * then seals the Remap and fills the components: FieldCollector lists the source's fields, and
 * FieldCopier visits the copy's fields in the same order and assigns them. References go through
 * Remap on the way. The passes can't be merged, because a field may refer to an object that is
 * created later in the walk.
 */
#include "engine/content/Cloner.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Each object of the source tree (objects, transforms, components) and its copy; sorted by
// source once the tree is copied, so a reference is looked up by halving.
class Remap {
 public:
  void Add(const Object* source, Object* copy) { pairs.push_back({source, copy}); }
  // Must run after the last Add and before the first Map, whose binary search needs sorted pairs.
  void Seal() { std::sort(pairs.begin(), pairs.end(), BySource); }
  // The copy of target, or target itself when it is outside the source tree.
  Object* Map(Object* target) const {
    // A null target matches no source and comes back as null, so empty references stay empty.
    auto found = std::lower_bound(pairs.begin(), pairs.end(), Pair{target, nullptr}, BySource);
    return found != pairs.end() && found->source == target ? found->copy : target;
  }

 private:
  struct Pair {
    const Object* source;
    Object* copy;
  };
  // std::less gives a total order over pointers to unrelated objects, which the built-in < does
  // not promise.
  static bool BySource(const Pair& a, const Pair& b) { return std::less<const Object*>()(a.source, b.source); }
  std::vector<Pair> pairs;
};

// One field of the source, in visiting order.
using SourceField = std::variant<bool*, int32_t*, float*, std::string*, Vector2*, Vector3*, Quaternion*, Color*,
                                 EnumField, RefField, ListField, StructField>;

// Keeps pointers to the source's plain fields, not their values, so the source must stay alive and
// in place until the copy is done. The descriptors for enums, references, lists and structs are
// stored by value, so they outlast the Visit call that passed them.
class FieldCollector final : public FieldVisitor {
 public:
  std::vector<SourceField> fields;
  void Visit(const char*, bool& v) override { fields.emplace_back(&v); }
  void Visit(const char*, int32_t& v) override { fields.emplace_back(&v); }
  void Visit(const char*, float& v) override { fields.emplace_back(&v); }
  void Visit(const char*, std::string& v) override { fields.emplace_back(&v); }
  void Visit(const char*, Vector2& v) override { fields.emplace_back(&v); }
  void Visit(const char*, Vector3& v) override { fields.emplace_back(&v); }
  void Visit(const char*, Quaternion& v) override { fields.emplace_back(&v); }
  void Visit(const char*, Color& v) override { fields.emplace_back(&v); }
  void Visit(const char*, const EnumField& v) override { fields.emplace_back(v); }
  void Visit(const char*, const RefField& v) override { fields.emplace_back(v); }
  void Visit(const char*, const ListField& v) override { fields.emplace_back(v); }
  void Visit(const char*, const StructField& v) override { fields.emplace_back(v); }
};

// Visits the copy's fields in the same order and takes each value from the source.
class FieldCopier final : public FieldVisitor {
 public:
  // Both arguments are held by reference and must outlive the copier.
  FieldCopier(const std::vector<SourceField>& source, const Remap& remap) : source(source), remap(remap) {}
  // Fields are paired by position, not by name. Source and copy must therefore visit the same
  // kinds of field in the same order; std::get throws on a different kind, but next is not checked
  // against the end of the list.
  void Visit(const char*, bool& v) override { v = *std::get<bool*>(source[next++]); }
  void Visit(const char*, int32_t& v) override { v = *std::get<int32_t*>(source[next++]); }
  void Visit(const char*, float& v) override { v = *std::get<float*>(source[next++]); }
  void Visit(const char*, std::string& v) override { v = *std::get<std::string*>(source[next++]); }
  void Visit(const char*, Vector2& v) override { v = *std::get<Vector2*>(source[next++]); }
  void Visit(const char*, Vector3& v) override { v = *std::get<Vector3*>(source[next++]); }
  void Visit(const char*, Quaternion& v) override { v = *std::get<Quaternion*>(source[next++]); }
  void Visit(const char*, Color& v) override { v = *std::get<Color*>(source[next++]); }
  void Visit(const char*, const EnumField& v) override { *v.value = *std::get<EnumField>(source[next++]).value; }
  void Visit(const char*, const RefField& v) override {
    // A reference into the copied tree is turned to the matching copy; one to anything else keeps
    // its target.
    v.ref->Set(remap.Map(std::get<RefField>(source[next++]).ref->GetObject()));
  }
  void Visit(const char*, const ListField& v) override {
    const ListField& from = std::get<ListField>(source[next++]);
    size_t count = from.size(from.list);
    // The elements must exist before they can be visited, and a longer or shorter list in the copy
    // is brought to the source's length.
    v.resize(v.list, count);
    for (size_t i = 0; i < count; ++i) {
      // Each element gets a new collector and copier, so its positions count from 0 and leave this
      // copier's next alone. Lists within lists work by the same recursion.
      FieldCollector element;
      from.visitElement(from.list, i, element);
      FieldCopier copier(element.fields, remap);
      v.visitElement(v.list, i, copier);
    }
  }
  void Visit(const char*, const StructField& v) override {
    const StructField& from = std::get<StructField>(source[next++]);
    FieldCollector nested;
    from.visit(from.record, nested);
    FieldCopier copier(nested.fields, remap);
    v.visit(v.record, copier);
  }

 private:
  const std::vector<SourceField>& source;
  const Remap& remap;
  size_t next = 0;
};

// Transforms are not listed here, since CopyTree copies their values directly.
struct ComponentPair {
  Component* source;
  Component* copy;
};

// Creates each object before its children, so a child's parent transform is there to attach to.
// Component fields are left at their initial values; only name, layer, active flag and local
// transform are copied here.
GameObject* CopyTree(const GameObject& original, Transform* parent, bool asTemplate, Remap& remap,
                     std::vector<ComponentPair>& pairs) {
  Runtime& runtime = Runtime::Current();
  GameObject* copy = asTemplate ? runtime.CreateTemplate(original.Name(), parent)
                                : runtime.CreateGameObject(original.Name(), parent);
  remap.Add(&original, copy);
  remap.Add(&original.transform(), &copy->transform());
  copy->SetLayer(original.Layer());
  copy->SetActive(original.ActiveSelf());
  const Transform& from = original.transform();
  copy->transform().SetLocalPosition(from.LocalPosition());
  copy->transform().SetLocalRotation(from.LocalRotation());
  copy->transform().SetLocalScale(from.LocalScale());
  for (const auto& component : original.Components()) {
    // The new object already has its own transform, which received its values above.
    if (component.get() == &from) continue;
    Component* made = copy->AddComponent(component->CreateSameType());
    remap.Add(component.get(), made);
    pairs.push_back({component.get(), made});
  }
  for (const Transform* child : from.Children())
    CopyTree(child->gameObject(), &copy->transform(), asTemplate, remap, pairs);
  return copy;
}

}  // namespace

GameObject* Cloner::Clone(const GameObject& original, Transform* parent, bool asTemplate) {
  // Held until the return, so that nothing in the copy wakes while its fields are still unset.
  Runtime::WakeSuspension suspend(Runtime::Current());
  Remap remap;
  std::vector<ComponentPair> pairs;
  GameObject* copy = CopyTree(original, parent, asTemplate, remap, pairs);
  remap.Seal();
  FieldCollector collector;
  for (const ComponentPair& pair : pairs) {
    // One collector serves all components; without clearing, the next copier would start on the
    // previous component's fields.
    collector.fields.clear();
    pair.source->VisitFields(collector);
    FieldCopier copier(collector.fields, remap);
    pair.copy->VisitFields(copier);
    // Runs once this component's own fields are set. Components further on in pairs still hold
    // their initial values, so OnValidate must not depend on them.
    pair.copy->OnValidate();
  }
  return copy;
}

}  // namespace Engine
