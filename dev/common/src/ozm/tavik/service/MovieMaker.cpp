/*
 * Defines the MovieMaker singleton's pointer and creates the instance through oxa's
 * SingletonCreator.
 */
#include <ozm_tavik/MovieMaker.h>

namespace tavik {

MovieMaker* MovieMaker::ms_SingletonInstance = nullptr;

MovieMaker* MovieMaker::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateStatic<MovieMaker>();
}

} // namespace tavik
