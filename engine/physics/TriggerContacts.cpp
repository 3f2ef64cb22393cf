/*
 * Each step stamps the pairs that overlap, ends the owned contacts that missed the stamp, then
 * sorts and tells the new ones. A contact is stored twice, as an owned entry in the trigger and an
 * unowned mirror in the other collider, so either side can find and remove it. Only the owned
 * entry is restamped, so its owner alone decides when the contact ends. Handlers run last, when no
 * contact list is being walked.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

bool TriggerContacts::step(PhysicsWorld& world) {
  // Stamps start again at 1 when the counter wraps.
  if (++m_step == 0) m_step = 1;
  for (Collider* trigger : world.triggers())
    world.forEachOverlap(*trigger, [&](Collider& other) { touch(*trigger, other); });
  // No trigger of the grid finds a moving collider: each finds its pairs itself, for whichever
  // side owns them.
  world.forEachMoverOverlap([&](Collider& mover, Collider& other) {
    // When both are triggers, the lower serial goes first, as touch() turns the pair away the
    // other way round.
    if (other.isTrigger && (!mover.isTrigger || other.m_serial < mover.m_serial))
      touch(other, mover);
    else if (mover.isTrigger)
      touch(mover, other);
  });
  // Also ends what a collider owned while it was a trigger.
  for (size_t i = 0; i < m_owners.size();) {
    Collider& owner = *m_owners[i];
    if (endStale(owner)) {
      ++i;
      continue;
    }
    // The last owner now fills slot i, so i stays put and that one is swept too.
    unlistOwner(owner);
  }
  sortEvents();
  return dispatch();
}

void TriggerContacts::touch(Collider& trigger, Collider& other) {
  if (other.gameObject() == trigger.gameObject()) return;
  // Of two triggers, the older one owns the pair and finds it.
  if (other.isTrigger && other.m_serial < trigger.m_serial) return;
  for (Collider::Contact& c : trigger.m_contacts)
    if (c.owned && c.other == &other) {
      // A pair found twice in one step is only restamped and raises no second event.
      c.seenStep = m_step;
      return;
    }
  trigger.m_contacts.push_back({&other, m_step, true});
  if (trigger.m_ownerIndex < 0) {
    trigger.m_ownerIndex = static_cast<int>(m_owners.size());
    m_owners.push_back(&trigger);
  }
  other.m_contacts.push_back({&trigger, m_step, false});
  trigger.m_inEvent = true;
  other.m_inEvent = true;
  m_events.push_back({&trigger, &other});
}

void TriggerContacts::sortEvents() {
  // Told by entry into the world, not by where the grid's buckets happened to hold them.
  const auto before = [](const Event& a, const Event& b) {
    // Serial pairs (2,9), (1,5), (2,3) come out as (1,5), (2,3), (2,9).
    if (a.owner->m_serial != b.owner->m_serial) return a.owner->m_serial < b.owner->m_serial;
    return a.other->m_serial < b.other->m_serial;
  };
  if (!std::is_sorted(m_events.begin(), m_events.end(), before))
    std::sort(m_events.begin(), m_events.end(), before);
}

bool TriggerContacts::endStale(Collider& owner) {
  auto& contacts = owner.m_contacts;
  bool owns = false;
  for (size_t i = 0; i < contacts.size();) {
    // Mirrors are passed over: their stamp stays at the step the contact began.
    if (contacts[i].owned && contacts[i].seenStep != m_step) {
      // Must come before the overwrite below, which loses `other`.
      dropMirror(*contacts[i].other, &owner);
      contacts[i] = contacts.back();
      contacts.pop_back();
    } else {
      owns = owns || contacts[i].owned;
      ++i;
    }
  }
  return owns;
}

// Ends owned entries and mirrors alike. A trigger that loses its last owned contact here stays in
// m_owners until the next step sweeps it out.
void TriggerContacts::forget(Collider& collider) {
  for (const Collider::Contact& c : collider.m_contacts) dropMirror(*c.other, &collider);
  collider.m_contacts.clear();
  if (collider.m_ownerIndex >= 0) unlistOwner(collider);
}

void TriggerContacts::unlistOwner(Collider& owner) {
  const size_t at = static_cast<size_t>(owner.m_ownerIndex);
  m_owners[at] = m_owners.back();
  m_owners[at]->m_ownerIndex = static_cast<int>(at);
  m_owners.pop_back();
  // Set last: if `owner` was itself the final entry, the renumbering above has just written `at`
  // here.
  owner.m_ownerIndex = -1;
}

void TriggerContacts::dropMirror(Collider& holder, const Collider* other) {
  auto& contacts = holder.m_contacts;
  for (size_t i = 0; i < contacts.size(); ++i)
    if (contacts[i].other == other) {
      contacts[i] = contacts.back();
      contacts.pop_back();
      return;
    }
}

bool TriggerContacts::dispatch() {
  const bool any = !m_events.empty();
  // Handlers may move, disable or destroy colliders; each side is checked before it is told.
  for (size_t i = 0; i < m_events.size(); ++i) {
    notify(m_events[i].owner, m_events[i].other);
    notify(m_events[i].other, m_events[i].owner);
  }
  // Marks stay on until all handlers have run, as a later event may still name a collider that an
  // earlier handler destroyed.
  for (const Event& e : m_events)
    for (Collider* c : {e.owner, e.other})
      if (c) c->m_inEvent = false;
  m_events.clear();
  return any;
}

void TriggerContacts::destroyed(Collider& collider) {
  for (Event& e : m_events)
    for (Collider** c : {&e.owner, &e.other})
      if (*c == &collider) *c = nullptr;
  collider.m_inEvent = false;
}

void TriggerContacts::notify(Collider* self, Collider* const& other) {
  if (!self || !self->isInWorld() || !other || !other->isInWorld()) return;
  // Most objects have one receiver at most: nothing can run before it is told.
  Component* receiver = nullptr;
  int receivers = 0;
  for (const auto& component : self->gameObject()->components())
    if (component->hooks() & Component::kTriggerEnter) {
      receiver = component.get();
      ++receivers;
    }
  if (receivers == 1) {
    if (receiver->isActiveAndEnabled()) receiver->OnTriggerEnter(*other);
    return;
  }
  if (receivers == 0) return;
  // Receivers are gathered before the first call, because a handler may change the component list.
  m_receivers.clear();
  for (const auto& component : self->gameObject()->components())
    if (component->hooks() & Component::kTriggerEnter) m_receivers.emplace_back(component.get());
  for (const Ref<Component>& r : m_receivers) {
    if (!other || !other->isInWorld()) return;
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnTriggerEnter(*other);
  }
}
