#pragma once
#include "admin/RegistroAdmin.h"
#include "TestePrincipal.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

// The fixed workstation date of the tests.
inline const QDate Hoje(2026, 3, 16);

// The main window with the administration screens registered and the logged-in user 7, and the
// small helpers of the maintenance screens' tests.
class TesteManutencao : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiLog")))
            zv::admin::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
    }

    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }
    QVariant um(const QString& consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), consulta, p); }
    int conta(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"), zv::db::Parametros p = {})
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde), p).toInt();
    }
    // A column of every row of a query, as texts, in the query's order.
    QStringList coluna(const QString& consulta, zv::db::Parametros p = {})
    {
        zv::db::Consulta q(db(), consulta);
        q.executa(p);
        QStringList r;
        while (q.proxima())
            r << (q.valor(0).isNull() ? QStringLiteral("<null>") : q.valor(0).toString());
        return r;
    }

    // Opens a screen from its menu item, as the user does, after granting its tag.
    template <class T>
    T* abre(const QString& itemMenu, int tag, const QString& modo = QStringLiteral("V"))
    {
        permite(tag, modo);
        p->show();
        QApplication::setActiveWindow(p);
        QAction* a = item(itemMenu);
        EXPECT_TRUE(a->isEnabled()) << itemMenu.toStdString();
        a->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<T*>(TelaAberta(itemMenu));
        EXPECT_NE(t, nullptr) << itemMenu.toStdString();
        if (t) {
            EXPECT_FALSE(a->isEnabled()) << "the item stays disabled while its screen is open";
        }
        return t;
    }
};
