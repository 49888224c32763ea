#pragma once
#include "frame/data/DModulo.h"
#include "TesteBanco.h"

// A fresh test database with the data module connected to it (its main connection is the
// test's), freed after the test.
class TesteModulo : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        m_dm = new TDModulo;
        m_dm->conecta(stringConexao());
    }
    void TearDown() override
    {
        delete m_dm;
        m_dm = nullptr;
        TesteBanco::TearDown();
    }

    TDModulo* m_dm = nullptr;
};
