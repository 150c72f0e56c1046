/*
 * Composes the geometry and material texts in memory, with one position, texture coordinate and
 * normal per mesh vertex so that a single index serves all three, and then writes both files.
 */
#include "ObjWriter.h"

#include <cstdio>
#include <fstream>

namespace {

void appendLine(std::string& text, const char* format, double a, double b, double c)
{
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c);
    text += line;
}

} // namespace

bool writeObj(const std::filesystem::path& objPath, const MeshBuilder& mesh, const std::string& textureFile)
{
    const std::string name = objPath.stem().string();
    std::filesystem::path mtlPath = objPath;
    mtlPath.replace_extension(".mtl");

    std::string mtl = "# Brine Dart asset generator\nnewmtl " + name + "\n";
    mtl += "Ka 1.000 1.000 1.000\nKd 1.000 1.000 1.000\nKs 0.500 0.500 0.500\nNs 32\nd 1.0\nillum 2\n";
    mtl += "map_Kd " + textureFile + "\n";

    std::string obj = "# Brine Dart asset generator\nmtllib " + mtlPath.filename().string() + "\no " + name + "\n";
    for (const BuildVertex& v : mesh.vertices()) {
        appendLine(obj, "v %.6g %.6g %.6g\n", v.position.x, v.position.y, v.position.z);
    }
    for (const BuildVertex& v : mesh.vertices()) {
        char line[64];
        std::snprintf(line, sizeof line, "vt %.6g %.6g\n", static_cast<double>(v.uv.x), 1.0 - v.uv.y);
        obj += line;
    }
    for (const BuildVertex& v : mesh.vertices()) {
        appendLine(obj, "vn %.4f %.4f %.4f\n", v.normal.x, v.normal.y, v.normal.z);
    }
    obj += "usemtl " + name + "\ns 1\n";
    for (const glm::uvec3& t : mesh.triangles()) {
        char line[96];
        // OBJ counts from 1: triangle (0, 1, 2) becomes "f 1/1/1 2/2/2 3/3/3".
        std::snprintf(line, sizeof line, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", t.x + 1, t.x + 1, t.x + 1, t.y + 1,
                      t.y + 1, t.y + 1, t.z + 1, t.z + 1, t.z + 1);
        obj += line;
    }

    // Binary mode keeps line ends as a bare newline on every platform. The directory must already
    // exist, as opening a stream creates none.
    std::ofstream objFile(objPath, std::ios::binary);
    std::ofstream mtlFile(mtlPath, std::ios::binary);
    objFile << obj;
    mtlFile << mtl;
    // A stream that failed to open drops what it is given and stays failed, so a bad path shows up
    // here too.
    return objFile.good() && mtlFile.good();
}
