#include <ozm_base/CStringUtil.h>
#include <ozm_base/Path.h>

#include <base/Exception.h>

namespace ozm_base {

namespace {
void CheckIndex(uint32_t index, uint32_t count)
{
    if (index >= count)
        throw oxa::Exception("Path: component index out of range.");
}
} // namespace

void Path::Split()
{
    CStringUtil::SplitEx2(m_FullPath.c_str(), '/', m_Components);
}

const oxa::BasicString& Path::operator[](uint32_t index) const
{
    CheckIndex(index, Count());
    return m_Components[index];
}

void Path::Replace(uint32_t index, const oxa::BasicString& text)
{
    CheckIndex(index, Count());
    m_Components[index] = text;
}

void Path::Remove(uint32_t index)
{
    CheckIndex(index, Count());
    m_Components.erase(m_Components.begin() + index);
}

const oxa::BasicString& Path::Merge()
{
    CStringUtil::MergeEx(m_FullPath, '/', m_Components);
    return m_FullPath;
}

} // namespace ozm_base
