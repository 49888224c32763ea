#pragma once
#include "people/RegistroPessoas.h"
#include "TesteCadastroMenu.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/report/Modelo.h"
#include "platform/report/Visualizador.h"
#include "PreviaRelatorio.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <memory>

// A parameter registry opened from its menu item in the main window, on a test database, as user 7.
class TesteParametros : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        // The program registers the screens once; every test shares that registration.
        if (!TemTela(QStringLiteral("MiTipodeCliente")))
            zv::cadastros::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }

    // Grants the rights and opens the item's screen through the menu.
    template <class T>
    T* abre(const char* item, int tag, const QString& modos = QStringLiteral("VNAEI"))
    {
        return abreItem<T>(item, tag, modos);
    }

    QString logErros()
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    template <class Modelo>
    static QStringList titulos(const Modelo* m)
    {
        QStringList r;
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    }

    std::shared_ptr<zv::rel::ModeloPaginas> previa(const std::function<void()>& acao, const QString& foto)
    {
        return zv::teste::previa(acao, foto);
    }
};
