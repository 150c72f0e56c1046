#include "physics/PhysicsHandler.h"

#include "physics/BodyKind.h"
#include "physics/BulletVectors.h"
#include "render/Model.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <set>

namespace {

// The scene adds the six tank planes before anything the fish can reach. A plane's bounds are
// unbounded, so they hold the first six places of the fish's overlap list for the whole run.
constexpr int tankPlaneCount = 6;

btTransform placedAt(const glm::vec3& origin)
{
    return btTransform(btQuaternion(0.0f, 0.0f, 0.0f, 1.0f), toBullet(origin));
}

btVector3 inertiaFor(const btCollisionShape& shape, float mass)
{
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass != 0.0f) {
        shape.calculateLocalInertia(mass, inertia);
    }
    return inertia;
}

std::vector<MeshSurface> surfacesOf(const Model& model)
{
    std::vector<MeshSurface> surfaces;
    for (const Mesh& mesh : model.meshes) {
        surfaces.push_back({mesh.vertices, mesh.indices});
    }
    return surfaces;
}

bool isCollectable(const std::string& kind)
{
    return kind == bodyKind::bomb || kind == bodyKind::star;
}

} // namespace

template <typename Shape, typename... Arguments>
Shape* PhysicsHandler::makeShape(Arguments&&... arguments)
{
    auto shape = std::make_unique<Shape>(std::forward<Arguments>(arguments)...);
    Shape* kept = shape.get();
    collisionShapes.push_back(std::move(shape));
    return kept;
}

PhysicsHandler::PhysicsHandler()
{
    collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(collisionConfiguration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    // Keeps the fish's list of overlapping objects up to date as the broad phase finds and drops pairs.
    ghostPairCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairCallback.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamicsWorld = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                              collisionConfiguration.get());
    // Under water things sink slowly.
    dynamicsWorld->setGravity(btVector3(0.0f, -4.81f, 0.0f));
    dynamicsWorld->getDispatchInfo().m_allowedCcdPenetration = 0.0001f;
    createCharacter();
}

namespace {

btTransform characterStart()
{
    btTransform start;
    start.setIdentity();
    start.getBasis().setEulerZYX(0.0f, 1.5707964f, 0.0f);
    start.setOrigin(btVector3(0.0f, -40.0f, 45.0f));
    return start;
}

} // namespace

void PhysicsHandler::createCharacter()
{
    ghostObject = std::make_unique<btPairCachingGhostObject>();
    ghostObject->setWorldTransform(characterStart());
    auto* shape = makeShape<btCylinderShape>(btVector3(characterWidth, characterHeight * 0.5f, characterWidth));
    ghostObject->setCollisionShape(shape);
    ghostObject->setCollisionFlags(ghostObject->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);

    characterController = std::make_unique<btKinematicCharacterController>(ghostObject.get(), shape, 0.35f,
                                                                           btVector3(1.0f, 0.0f, 0.0f));
    // A zero vector keeps the controller's up axis and takes away its fall: the fish swims, it never sinks.
    characterController->setGravity(btVector3(0.0f, 0.0f, 0.0f));

    dynamicsWorld->addCollisionObject(ghostObject.get(), btBroadphaseProxy::CharacterFilter,
                                      btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    dynamicsWorld->addAction(characterController.get());
}

PhysicsHandler::~PhysicsHandler()
{
    // The ghost is not the world's to delete.
    if (characterController) {
        dynamicsWorld->removeCollisionObject(ghostObject.get());
    }
    btCollisionObjectArray& objects = dynamicsWorld->getCollisionObjectArray();
    for (int i = dynamicsWorld->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = objects[i];
        btRigidBody* body = btRigidBody::upcast(object);
        if (body != nullptr && body->getMotionState() != nullptr) {
            delete body->getMotionState();
        }
        dynamicsWorld->removeCollisionObject(object);
        delete object;
    }
    dynamicsWorld.reset();
    dispatcher.reset();
    collisionConfiguration.reset();
    solver.reset();
    broadphase.reset();

    // Out of the world now, and nothing refers to them any more.
    characterController.reset();
    ghostObject.reset();
    ghostPairCallback.reset();
    collectedObjects.clear();
    collisionShapes.clear();
    triangleMeshes.clear();
}

btRigidBody* PhysicsHandler::makeRigidBody(btCollisionShape* shape, float mass, const btVector3& localInertia,
                                           const glm::vec3& origin)
{
    auto* motionState = new btDefaultMotionState(placedAt(origin));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, localInertia);
    return new btRigidBody(info);
}

btRigidBody* PhysicsHandler::addBody(btRigidBody* body, const char* kind)
{
    // Without group and mask Bullet files a massless body as static and every other one as default.
    dynamicsWorld->addRigidBody(body);
    bodyKinds.emplace(body, kind);
    return body;
}

btTriangleMesh* PhysicsHandler::keepTriangles(std::span<const MeshSurface> meshes, const glm::vec3& scale)
{
    triangleMeshes.push_back(makeCollisionTriangles(meshes, scale));
    return triangleMeshes.back().get();
}

btRigidBody* PhysicsHandler::addStaticPlane(const glm::vec3& normal, const glm::vec3& origin, float mass)
{
    auto* shape = makeShape<btStaticPlaneShape>(toBullet(normal), 0.0f);
    return addBody(makeRigidBody(shape, mass, btVector3(0.0f, 0.0f, 0.0f), origin), bodyKind::staticPlane);
}

btCollisionShape* PhysicsHandler::makeStaticMeshShape(std::span<const MeshSurface> meshes, const glm::vec3& scale)
{
    btTriangleMesh* triangles = keepTriangles(meshes, scale);
    // Bullet cannot build a bounding-volume tree over no triangles (it crashes); a model without
    // triangles, such as one whose file failed to load, gets a shape that touches nothing instead.
    if (triangles->getNumTriangles() == 0) {
        return makeShape<btEmptyShape>();
    }
    auto* shape = makeShape<btBvhTriangleMeshShape>(triangles, true, true);
    shape->setMargin(0.0f);
    return shape;
}

btRigidBody* PhysicsHandler::addComplexStaticModel(const Model& model, const glm::vec3& position,
                                                   const glm::vec3& scale)
{
    return addComplexStaticModel(surfacesOf(model), position, scale);
}

btRigidBody* PhysicsHandler::addComplexStaticModel(std::span<const MeshSurface> meshes, const glm::vec3& position,
                                                   const glm::vec3& scale)
{
    btRigidBody* body = makeRigidBody(makeStaticMeshShape(meshes, scale), 0.0f, btVector3(0.0f, 0.0f, 0.0f),
                                      position);
    body->setFriction(0.9f);
    return addBody(body, bodyKind::complexStaticModel);
}

btRigidBody* PhysicsHandler::addComplexDynamicModel(const Model& model, const glm::vec3& position,
                                                    const glm::vec3& scale)
{
    return addComplexDynamicModel(surfacesOf(model), position, scale);
}

btConvexHullShape* PhysicsHandler::makeHullShape(std::span<const MeshSurface> meshes, const glm::vec3& scale)
{
    // The convex shape around the model's triangles is the hull of their corners. Kept as those
    // corners, each once, Bullet finds a support point among a few dozen points instead of asking
    // every triangle. In the triangles' order, the first of equally far points still wins, so
    // stones land and roll exactly as they did over the triangles.
    auto* hull = makeShape<btConvexHullShape>();
    std::set<std::array<float, 3>> added;
    for (const MeshSurface& mesh : meshes) {
        const size_t fullTriples = mesh.indices.size() / 3 * 3;
        for (size_t i = 0; i < fullTriples; ++i) {
            const glm::vec3 corner = mesh.vertices[mesh.indices[i]].position * scale;
            if (added.insert({corner.x, corner.y, corner.z}).second) {
                hull->addPoint(toBullet(corner), false);
            }
        }
    }
    // A model without triangles, such as one whose file failed to load, is a speck at its origin.
    if (added.empty()) {
        hull->addPoint(btVector3(0.0f, 0.0f, 0.0f), false);
    }
    hull->recalcLocalAabb();
    return hull;
}

btRigidBody* PhysicsHandler::addComplexDynamicModel(std::span<const MeshSurface> meshes, const glm::vec3& position,
                                                    const glm::vec3& scale)
{
    btConvexHullShape* shape = makeHullShape(meshes, scale);
    // A fixed inertia, not one computed from the shape: every stone turns alike whatever its size.
    btRigidBody* body = makeRigidBody(shape, 0.01f, btVector3(0.01f, 0.01f, 0.01f), position);
    body->setFriction(0.9f);
    return addBody(body, bodyKind::complexDynamicModel);
}

btRigidBody* PhysicsHandler::addRigidCylinder(float height, float radius, const glm::vec3& position, float mass)
{
    auto* shape = makeShape<btCylinderShape>(btVector3(radius, height * 0.5f, radius));
    return addBody(makeRigidBody(shape, mass, inertiaFor(*shape, mass), position), bodyKind::rigidCylinder);
}

btRigidBody* PhysicsHandler::addRigidSphere(float radius, const glm::vec3& position, float mass)
{
    auto* shape = makeShape<btSphereShape>(radius);
    return addBody(makeRigidBody(shape, mass, inertiaFor(*shape, mass), position), bodyKind::rigidSphere);
}

btCollisionObject* PhysicsHandler::addCollectable(float radius, const glm::vec3& position, const char* kind)
{
    auto* object = new btCollisionObject();
    object->setCollisionShape(makeShape<btSphereShape>(radius));
    object->setWorldTransform(placedAt(position));
    dynamicsWorld->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    bodyKinds.emplace(object, kind);
    return object;
}

btCollisionObject* PhysicsHandler::addBomb(float radius, const glm::vec3& position)
{
    return addCollectable(radius, position, bodyKind::bomb);
}

btCollisionObject* PhysicsHandler::addStar(float radius, const glm::vec3& position)
{
    return addCollectable(radius, position, bodyKind::star);
}

void PhysicsHandler::collectContacts()
{
    // Refreshes the bounds after the step and with them the fish's overlap list.
    dynamicsWorld->performDiscreteCollisionDetection();
    contacts.clear();
    // Touching means overlapping bounding boxes; the overlap count is read afresh because removing
    // an object shrinks the list.
    for (int i = tankPlaneCount; i < ghostObject->getNumOverlappingObjects(); ++i) {
        btCollisionObject* object = ghostObject->getOverlappingObject(i);
        contacts.push_back(object);
        const auto kind = bodyKinds.find(object);
        if (kind != bodyKinds.end() && isCollectable(kind->second)) {
            // Bullet moves the last overlap into slot i; that one is looked at on the next call.
            dynamicsWorld->removeCollisionObject(object);
            collectedObjects.emplace_back(object);
        }
    }
}

void PhysicsHandler::restart()
{
    // The fish moves first: an object added to the world pairs at once with whatever its box
    // overlaps, and the fish last stood where it touched the last mine.
    characterController->reset(dynamicsWorld.get());
    characterController->setWalkDirection(btVector3(0.0f, 0.0f, 0.0f));
    ghostObject->setWorldTransform(characterStart());
    dynamicsWorld->updateSingleAabb(ghostObject.get());
    for (std::unique_ptr<btCollisionObject>& collected : collectedObjects) {
        dynamicsWorld->addCollisionObject(collected.release(), btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
    }
    collectedObjects.clear();
    contacts.clear();
}

glm::mat4 transformMatrix(const btTransform& transform)
{
    btScalar matrix[16];
    transform.getOpenGLMatrix(matrix);
    return glm::make_mat4(matrix);
}

glm::mat4 bodyMatrix(const btRigidBody& body)
{
    btTransform transform;
    body.getMotionState()->getWorldTransform(transform);
    return transformMatrix(transform);
}
