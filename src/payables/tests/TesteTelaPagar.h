/*
 * Opens the payables screen inside the main window and drives its filters and list through the
 * same signals a user's clicks raise. Tests call abre first, which fills t; the other helpers use
 * t without checking it. escolhe and situacao change the filters, and listados or mostraDocumento
 * then read the rows from the list's model.
 */
#pragma once
#include "TesteDadosPagar.h"
#include "NomeadosTeste.h"
#include "frame/forms/GrupoOpcoes.h"
#include "payables/pagar/CdPagar.h"
#include "payables/pagar/ConsultaPagar.h"
#include "payables/pagar/RegistroContasPagar.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

// The payables screen opened from its menu item, with the list driven as the user does.
class TesteTelaPagar : public TesteDadosPagar {
protected:
    void SetUp() override
    {
        TesteDadosPagar::SetUp();
        zv::pagar::registraContasPagar();
    }
    void abre(const QString& modos = QStringLiteral("VNAEB"))
    {
        // The main window is shown and made active first, because focus works only in an active
        // window.
        p->show();
        QApplication::setActiveWindow(p);
        permite(853);
        t = abreItem<TFrmPagar>("MiPagar", 25, modos);
        // ASSERT leaves only this method, so the test itself goes on even when t is null.
        ASSERT_NE(t, nullptr);
    }
    template <class W>
    W* w(const char* nome) { return zv::teste::acha<W>(t, u(nome)); }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        // Changing the index in code does not raise activated, which Qt keeps for a user's choice,
        // so it is emitted by hand.
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        zv::teste::processa();
    }
    void situacao(int indice)
    {
        t->RadioGroup1->setItemIndex(indice);
        // Emitted explicitly so that the handler of a click runs too, with the new index already
        // in place.
        Q_EMIT t->RadioGroup1->clicado(indice);
        zv::teste::processa();
    }
    // The cast is unchecked: DbgConsulta must hold a ModeloListaPagar.
    zv::pagar::ModeloListaPagar* modelo() { return static_cast<zv::pagar::ModeloListaPagar*>(t->DbgConsulta->model()); }
    QStringList listados(const QString& campo = QStringLiteral("Documento"))
    {
        QStringList r;
        for (int i = 0; i < modelo()->rowCount(); ++i)
            r << modelo()->valorCampo(i, campo).toString();
        return r;
    }
    // Lists every document and opens the row of `lancamento` on the data page, as a double click does.
    void mostraDocumento(const QString& lancamento)
    {
        // Both filters are opened up first, or a document hidden by an earlier choice would not be
        // found.
        pagina(t->PgControl, t->TbsLista);
        escolhe(t->CbxOrdem, u("(Todos)"));
        situacao(zv::pagar::spTodas);
        // Rows are instalments, so a launch with several opens at its first listed row. The loop
        // ends right after the double click, before it could touch a list that the click may have
        // changed.
        for (int i = 0; i < modelo()->rowCount(); ++i)
            if (modelo()->valorCampo(i, u("Lançamento")).toString() == lancamento) {
                const QModelIndex celula = modelo()->index(i, 0);
                t->DbgConsulta->setCurrentIndex(celula);
                Q_EMIT t->DbgConsulta->doubleClicked(celula);
                zv::teste::processa();
                return;
            }
        FAIL() << "lançamento fora da lista: " << lancamento.toStdString();
    }

    TFrmPagar* t = nullptr;
};
