/*
 * Checks the vector, matrix and quaternion types with small hand-worked cases, so a failure points
 * at one formula or convention. Values that floats hold exactly are compared with EXPECT_EQ, while
 * results of trigonometry or division get a tolerance. Together the cases pin the conventions the
 * types share: column vectors, row-by-row storage, counter-clockwise rotation, and a right operand
 * that acts first. Many calls pass the output object as an input too, because callers may rely on
 * that aliasing.
 */
#include "MathTestSupport.h"

#include <base/Matrix22.h>
#include <base/Matrix33.h>
#include <base/Matrix44.h>
#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector4.h>

#include <gtest/gtest.h>

namespace {

using oxa::Matrix33;
using oxa::Matrix44;
using oxa::Quaternion;
using oxa::Vector3;
using oxa::Vector4;
using oxa::test::VectorNear;

TEST(Vector3, CrossAndSubtractAcceptTheirOutputAsAnInput)
{
    const Vector3 a(1, 2, 3), b(-4, 5, 0.5f);
    // Works out to (-14, -12.5, 13), exact in float. A Cross that stored x before reading its
    // inputs would compute y as 3 * -4 - (-14) * 0.5 = -5 instead of -12.5, so the aliased calls
    // below would fail.
    const Vector3 expected(2 * 0.5f - 3 * 5, 3 * -4 - 1 * 0.5f, 1 * 5 - 2 * -4);
    Vector3 out = a;
    out.Cross(out, b);
    EXPECT_EQ(out, expected);
    out = b;
    out.Cross(a, out);
    EXPECT_EQ(out, expected);
    out = a;
    out.Subtract(out, b);
    EXPECT_EQ(out, Vector3(5, -3, 2.5f));
}

TEST(Vector3, LengthsNormalizationAndLerp)
{
    Vector3 v(3, 0, 4);
    EXPECT_EQ(v.GetSquareLength(), 25.0f);
    EXPECT_EQ(v.GetLength(), 5.0f);
    // Normalizes a temporary copy, so v is still (3, 0, 4) for the distance check that follows.
    EXPECT_TRUE(VectorNear(Vector3(v).Normalize(), Vector3(0.6f, 0, 0.8f), 1e-6f));
    EXPECT_EQ(oxa::GetSquareDistance(v, Vector3::Zero), 25.0f);
    Vector3 mid;
    EXPECT_EQ(mid.Lerp(Vector3::Zero, Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
    v /= 2.0f;
    EXPECT_EQ(v, Vector3(1.5f, 0, 2));
    // Comparison has no tolerance: a difference of 0.0001 in one component already makes the
    // vectors unequal.
    EXPECT_TRUE(v != Vector3(1.5f, 0, 2.0001f));
    // The two indices pick the components: a[1] * b[2] - a[2] * b[1] = -3, which is the x
    // component of the cross product.
    EXPECT_EQ(oxa::CrossTerm(Vector3(1, 2, 3), Vector3(4, 5, 6), 1, 2), 2 * 6 - 3 * 5);
}

TEST(Matrix33, RotationAboutAnAxisIsCounterClockwise)
{
    Matrix33 r;
    r.SetRotationAxis(Vector3::BaseK, oxa::MATH_HALF_PI);
    Vector3 v = Vector3::BaseI;
    r.Transform(v, v); // the output may be the input
    EXPECT_TRUE(VectorNear(v, Vector3::BaseJ, 1e-6f));

    // A general axis: the axis is fixed, and the determinant stays 1.
    const Vector3 axis = Vector3(1, 2, 2) / 3.0f;
    // The axis has unit length, since (1, 2, 2) has length 3.
    r.SetRotationAxis(axis, 1.1f);
    Vector3 image;
    r.Transform(image, axis);
    EXPECT_TRUE(VectorNear(image, axis, 1e-6f));
    EXPECT_NEAR(r.GetDeterminant(), 1.0f, 1e-5f);
    Matrix33 product = r;
    // A rotation's transpose is its inverse, so the product must be the identity. The transpose is
    // taken on a copy to leave r as it is.
    product.Multiply(product, Matrix33(r).Transpose());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.m[i], Matrix33::Identity.m[i], 1e-6f);
}

TEST(Matrix33, InverseUndoesTheMatrix)
{
    // The determinant is 2 * 3 + 1 * 2 = 8, well away from zero, so the inverse exists and
    // rounding stays small.
    const Matrix33 a(2, 1, 0, -1, 3, 2, 0.5f, 0, 1);
    Matrix33 inverse;
    inverse.Inverse(a);
    const Matrix33 product = a * inverse;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product.m[i], Matrix33::Identity.m[i], 1e-6f);
}

TEST(Matrix44, StorageIsRowByRowWithTheTranslationInTheFourthColumn)
{
    Matrix44 m;
    m.SetTranslation(Vector3(5, 6, 7));
    // Element (row, column) sits at m[row * 4 + column], so column 3 of rows 0, 1 and 2 lands at
    // 3, 7 and 11.
    EXPECT_EQ(m.m[3], 5.0f);
    EXPECT_EQ(m.m[7], 6.0f);
    EXPECT_EQ(m.m[11], 7.0f);
    EXPECT_EQ(m(1, 3), 6.0f);
    Vector3 p(1, 2, 3);
    m.TransformPoint(p, p);
    EXPECT_EQ(p, Vector3(6, 8, 10));
    Vector3 d(1, 2, 3);
    m.TransformVector(d, d);
    EXPECT_EQ(d, Vector3(1, 2, 3)) << "a direction ignores the translation";
    Vector4 column;
    // The full column includes the bottom row, whose 1 is what makes the matrix affine.
    m.GetColumn(3, column);
    EXPECT_EQ(column, Vector4(5, 6, 7, 1));
}

TEST(Matrix44, FromAMatrix33KeepsItsRowsAndHasNoTranslation)
{
    const Matrix33 r(1, 2, 3, 4, 5, 6, 7, 8, 9);
    const Matrix44 m(r);
    EXPECT_EQ(m, Matrix44(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));
}

TEST(Matrix44, ProductAppliesTheRightOperandFirstAndMayAlias)
{
    Matrix44 translate, rotate;
    translate.SetTranslation(Vector3(1, 0, 0));
    rotate.SetRotationZ(oxa::MATH_HALF_PI);
    Matrix44 m = rotate;
    m.Multiply(m, translate); // rotate after translating
    Vector3 p = Vector3::Zero;
    m.TransformPoint(p, p);
    // The origin moves to (1, 0, 0) first and is then turned to (0, 1, 0). With the order swapped
    // it would end at (1, 0, 0).
    EXPECT_TRUE(VectorNear(p, Vector3(0, 1, 0), 1e-6f));
    m = translate;
    // The same product, this time with the output aliasing the right operand. Its translation
    // column is the image of the origin, again (0, 1, 0).
    m.Multiply(rotate, m);
    EXPECT_TRUE(VectorNear(Vector3(m.m[3], m.m[7], m.m[11]), Vector3(0, 1, 0), 1e-6f));
}

TEST(Matrix44, TransformPointMayWriteIntoItsInput)
{
    Matrix44 m;
    m.SetRotationAxis(Vector3(0, 0.6f, 0.8f), 1.2f);
    m.m[3] = 4;
    m.m[7] = -2;
    m.m[11] = 9;
    const Vector3 p(1, 2, 3);
    Vector3 expected;
    m.TransformPoint(expected, p);
    for (int r = 0; r < 3; ++r)
        EXPECT_FLOAT_EQ(expected[r], m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3)) << r;
    Vector3 inPlace = p;
    m.TransformPoint(inPlace, inPlace);
    // Exact equality is meant here: writing in place must not change the arithmetic, only where
    // the result goes.
    EXPECT_EQ(inPlace, expected);
}

TEST(Matrix44, RotationYHasItsDocumentedRows)
{
    Matrix44 m;
    m.SetRotationY(0.3f);
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    const Matrix44 expected(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m.m[i], expected.m[i]);
}

TEST(Matrix44, InverseAndTranspose)
{
    Matrix44 a;
    a.SetRotationAxis(Vector3(0, 0.6f, 0.8f), 0.7f);
    Matrix44 scale;
    scale.SetScale(Vector3(2, 3, 0.5f));
    // The scale acts before the rotation, so the columns have different lengths and a transpose
    // could not pass for the inverse.
    a.Multiply(a, scale);
    a.m[3] = 4;
    a.m[7] = -2;
    a.m[11] = 9;
    a.m[12] = 0.1f; // not affine: the general inverse must hold all the same
    Matrix44 inverse;
    inverse.Inverse(a);
    const Matrix44 product = a * inverse;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix44::Identity.m[i], 1e-5f) << i;
    // The determinants of a matrix and its inverse are reciprocal, which checks GetDeterminant
    // without a hand-computed value.
    EXPECT_NEAR(a.GetDeterminant() * inverse.GetDeterminant(), 1.0f, 1e-5f);

    Matrix44 t = a;
    t.Transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t(r, c), a(c, r));
    inverse.Inverse(inverse); // in place
    // The tolerance is ten times wider than for the product above, because the rounding of two
    // inversions adds up.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(inverse.m[i], a.m[i], 1e-4f);
}

TEST(Quaternion, AgreesWithRotationMatrices)
{
    const Vector3 axisA = Vector3(1, 2, 2) / 3.0f;
    const Vector3 axisB = Vector3(0, 0.6f, -0.8f);
    Quaternion a, b;
    a.SetRotationAxis(axisA, 0.9f);
    b.SetRotationAxis(axisB, -2.1f);
    // The matrices are built from the same axes and angles as the quaternions and serve as the
    // reference for them.
    Matrix33 ma, mb;
    ma.SetRotationAxis(axisA, 0.9f);
    mb.SetRotationAxis(axisB, -2.1f);

    Matrix33 fromQuaternion;
    a.GetMatrix(fromQuaternion);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(fromQuaternion.m[i], ma.m[i], 1e-6f);

    // The Hamilton product a b rotates by b first, like the matrix product.
    const Quaternion ab = a * b;
    const Matrix33 mab = ma * mb;
    const Vector3 v(0.3f, -1.2f, 2.0f);
    Vector3 byQuaternion, byMatrix;
    ab.Transform(byQuaternion, v);
    mab.Transform(byMatrix, v);
    EXPECT_TRUE(VectorNear(byQuaternion, byMatrix, 1e-5f));

    // Back from the matrix, up to the sign of the whole quaternion.
    for (const Matrix33& m : {mab, Matrix33::Identity, Matrix33(-1, 0, 0, 0, -1, 0, 0, 0, 1)}) {
        Quaternion q;
        // The last matrix is a half turn about z. Its trace is -1, so the quaternion's w is 0 and
        // a conversion that divides by w would break; the identity covers the opposite end, where
        // x, y and z are 0.
        q.SetMatrix(m);
        Matrix33 back;
        q.GetMatrix(back);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(back.m[i], m.m[i], 1e-5f);
        EXPECT_NEAR(q.GetLength(), 1.0f, 1e-5f);
    }

    Quaternion inverse = a;
    inverse.Inverse();
    const Quaternion identity = a * inverse;
    EXPECT_NEAR(identity.w, 1.0f, 1e-6f);
    EXPECT_NEAR(identity.x, 0.0f, 1e-6f);
}

TEST(Quaternion, SlerpFollowsTheShorterArc)
{
    Quaternion a = Quaternion::Identity, b;
    b.SetRotationAxis(Vector3::BaseK, 1.0f);
    Quaternion mid;
    mid.Slerp(a, -b, 0.5f); // -b is the same rotation as b
    Quaternion expected;
    expected.SetRotationAxis(Vector3::BaseK, 0.5f);
    // The absolute value accepts either sign of the result. Taking the long way from the identity
    // to -b would land a half turn away from the expected rotation, and the dot product would be
    // near 0 instead of 1.
    EXPECT_NEAR(std::fabs(mid.Dot(expected)), 1.0f, 1e-6f);
}

TEST(Vector2Vector4Matrix22, BasicAlgebra)
{
    EXPECT_EQ(oxa::Vector2::BaseI.Dot(oxa::Vector2::BaseJ), 0.0f);
    EXPECT_EQ(Vector4::BaseL, Vector4(0, 0, 0, 1));
    oxa::Matrix22 r;
    r.SetRotation(oxa::MATH_HALF_PI);
    oxa::Vector2 v = oxa::Vector2::BaseI;
    // As with the larger matrices, the output may be the input, and a positive quarter turn takes
    // the x axis to the y axis.
    r.Transform(v, v);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    oxa::Matrix22 inverse;
    inverse.Inverse(r);
    const oxa::Matrix22 product = r * inverse;
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(product.m[i], oxa::Matrix22::Identity.m[i], 1e-6f);
}

} // namespace
