#pragma once
#include "people/RegistroPessoas.h"
#include "TestePrincipal.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "frame/forms/MdCadastro.h"
#include "platform/report/Visualizador.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTimer>
#include <functional>

// A table registry (states, cities, units, product groups) opened from its main-menu item on the main window, with the logged-in user 7.
class TesteTabelas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // The program registers the screens once; every test shares that registration.
        if (!TemTela(QStringLiteral("MiTipodeCliente")))
            zv::cadastros::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        p->show();
        QApplication::setActiveWindow(p);
    }

    // Opens the screen of a menu item after granting its tag the given modes.
    template <typename T>
    T* abre(const char* nomeItem, int tag, const QString& modos = QStringLiteral("NAEVI"))
    {
        permite(tag, modos);
        item(QString::fromLatin1(nomeItem))->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<T*>(TelaAberta(QString::fromLatin1(nomeItem)));
        EXPECT_NE(t, nullptr) << nomeItem;
        return t;
    }

    void sql(const QString& texto, zv::db::Parametros params = {}) { zv::db::executa(db(), texto, params); }
    QVariant um(const QString& texto, zv::db::Parametros params = {}) { return zv::db::escalar(db(), texto, params); }

    // The event rows, as "event|launch|option".
    QStringList eventos()
    {
        QStringList r;
        zv::db::Consulta c(db(), QStringLiteral("SELECT dsEvento, dsLancamento, cdOpcao FROM LogEventos ORDER BY cdSequencial"));
        c.executa();
        while (c.proxima())
            r << c.valor(0).toString() + QLatin1Char('|') + c.valor(1).toString() + QLatin1Char('|') + c.valor(2).toString();
        return r;
    }

    // Clicks a button of the column; the editing buttons are used from the data page, so the user
    // turns to it first when the list page is showing.
    static void botao(TFrmMdCadastro* tela, const char* nome)
    {
        auto* b = zv::teste::acha<QPushButton>(tela, QString::fromLatin1(nome));
        if (b && b != tela->BtnMdImprimir && tela->PgCtrolMdCadastro->currentWidget() == tela->TBSheetMdCadastroConsulta) {
            tela->PgCtrolMdCadastro->setCurrentWidget(tela->TBSheetMdCadastroDados);
            zv::teste::processa();
        }
        zv::teste::clica(b);
    }

    // A column of every listed row.
    static QStringList listados(QSqlQueryModel* m, const QString& coluna)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->record(i).value(coluna).toString();
        return r;
    }

    // Runs `acao`, which opens a report preview, and answers the texts of the laid-out pages (empty
    // when no preview came up).
    static QStringList textosDaVisualizacao(const std::function<void()>& acao)
    {
        QStringList textos;
        QTimer::singleShot(0, [&] {
            if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
                for (int p = 0; p < v->modelo().quantidadePaginas(); ++p)
                    textos << v->modelo().textos(p);
                v->accept();
            }
        });
        acao();
        zv::teste::processa();
        return textos;
    }

    bool logDeErroTem(const QString& texto)
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(texto);
    }
};
