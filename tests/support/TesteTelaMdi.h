#pragma once
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A screen test on the test database: the data module, the main window (shown and active, so
// focus moves as for a user), the logged-in user 7 and the test's own tables.
class TesteTelaMdi : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        m_principal = new TFormPrincipal;
        m_principal->show();
        QApplication::setActiveWindow(m_principal);
    }
    void TearDown() override
    {
        delete m_principal;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EstadoLogin().cdUsuario.clear();
        EstadoLogin().nmUsuario.clear();
        EstadoLogin().Permissoes = {};
        EstadoLogin().limpaConfiguracao();
        TesteModulo::TearDown();
    }

    // Applies a schema text (tables and seed rows) to the test database.
    void criaTabelas(const char* sql)
    {
        const QString arquivo = QDir(m_tmp.path()).filePath(QStringLiteral("exemplo.sql"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
        f.close();
        zv::db::aplicaEsquema(db(), zv::db::Esquema::le({arquivo}));
    }
    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }

    QTemporaryDir m_tmp;
    TFormPrincipal* m_principal = nullptr;
};
