#pragma once
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteModulo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

// The main window with its menu, on a test database, with nobody's rights and no screens registered
// until a test gives them.
class TestePrincipal : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
        EstadoLogin() = TEstadoLogin();
        p = new TFormPrincipal;
        MontaMenuPrincipal(*p);
        p->MontaMenuPesquisa();
        p->resize(1280, 800);
    }
    void TearDown() override
    {
        delete p;
        for (const QString& nome : m_telas)
            registraTela(nome, {});
        EstadoLogin() = TEstadoLogin();
        TesteModulo::TearDown();
    }

    // Grants a tag: mode "0" only gives the row, the other letters set their flags.
    void permite(int tag, const QString& modos = QStringLiteral("V"))
    {
        auto& linha = EstadoLogin().Permissoes[m_linhas++];
        linha[0] = QString::number(tag);
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            if (modos.contains(letras[i]))
                linha[i + 1] = QStringLiteral("X");
    }
    // Registers a plain screen for an item, in place of the test's earlier one; `criadas` counts
    // the screens built.
    void tela(const QString& nome)
    {
        m_telas.insert(nome);
        registraTela(nome, {});
        registraTela(nome, [this, nome](QWidget*) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("Tela") + nome);
            w->setWindowTitle(nome);
            auto* l = new QVBoxLayout(w);
            l->addWidget(new QLabel(QStringLiteral("Tela de ") + nome, w));
            l->addWidget(new QLineEdit(w));
            w->setMinimumSize(420, 200);
            ++criadas;
            return w;
        });
    }
    QAction* item(const QString& nome) { return zv::teste::acha<QAction>(p, nome); }
    int abertas() const { return int(p->mdi()->subWindowList().size()); }
    // Closes the screen of an item as the user would, and lets it go away.
    void fecha(const QString& nome)
    {
        QWidget* t = TelaAberta(nome);
        ASSERT_NE(t, nullptr);
        t->close();
        for (int i = 0; i < 3; ++i) {
            zv::teste::processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Opens a registered screen from its menu item as the user would, after granting its tag in the
    // given modes; answers the screen (null, with a failure, when it did not open) and keeps a
    // picture of the main window named after the prefix and the item.
    template <class T>
    T* abreDoMenu(const char* nomeItem, int tag, const char* modos, const char* prefixoFoto)
    {
        permite(tag, QString::fromLatin1(modos));
        QAction* a = item(QString::fromLatin1(nomeItem));
        EXPECT_TRUE(a && a->isEnabled()) << nomeItem;
        if (!a)
            return nullptr;
        a->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<T*>(TelaAberta(QString::fromLatin1(nomeItem)));
        EXPECT_NE(t, nullptr) << nomeItem;
        if (t)
            zv::teste::foto(p, QStringLiteral("%1-%2.png").arg(QLatin1String(prefixoFoto), QLatin1String(nomeItem)));
        return t;
    }
    TFormPrincipal* p = nullptr;
    int criadas = 0;
    int m_linhas = 0;
    QSet<QString> m_telas;
};
