/*
 * A test base that drives the real goods-receipt screen against a test database. SetUp clears the
 * hooks, resets the shared session state and inserts the master data; a test then calls abre to
 * create the screen and choose a supplier, cabecalho to fill the invoice header and item to add
 * lines through the item panel. The helpers write to the screen's own fields and call its
 * handlers, so the screen's code does the work, and sql, um and conta prepare or check the stored
 * rows. The screen helpers need abre to have run first, because tela is null until then.
 */
#pragma once
#include "frame/session/EstadoLogin.h"
#include "NomeadosTeste.h"
#include "platform/db/Consulta.h"
#include "frame/shell/RegistroTelas.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/pagamento/PaginaPagamento.h"
#include "receipt/painel/PaginaItem.h"
#include "receipt/reabertura/PaginaReabertura.h"
#include "receipt/tela/MoEntrada.h"
#include "GravadorMensagens.h"
#include "TesteBanco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zv::teste {

// The distributor's NF-e (number 4711) of the import tests, in the tests' data folder.
inline QString arquivoNota() { return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("dados/nfe_distribuidora_4711.xml")); }

// The goods-receipt fixture: a store of SP with batch control on, supplier 10 of SP and 11 of RJ
// (legal persons, Ser "F"), products 1 "ARROZ" and 2 "FEIJAO" (stock 10 at an average cost of 5,00),
// the CFOPs 1102, 2102, 4102, 5102, 6102 and 7102, and the receipt screen.
class EntradaTelaTeste : public TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        // Each test starts without the dialogs and prints that registering the screens sets.
        zv::recebimento::GanchosEntrada::defineImprimeConferencia({});
        zv::recebimento::GanchosEntrada::defineImprimeDevolucao({});
        zv::recebimento::GanchosEntrada::defineDialogoCredito({});
        zv::recebimento::defineInfoTributaria({});
        zv::recebimento::defineGravaAlteracaoNota({});
        registraTela(QStringLiteral("TFrmCdConsultaPedido"), {});
        // Session state is shared by all tests of the process, so it is replaced as a whole before
        // single fields are set; any field not named below keeps its default.
        EstadoLogin() = TEstadoLogin();
        EstadoLogin().dsUf = QStringLiteral("SP");
        EstadoLogin().tpEmpresa = QStringLiteral("N");
        EstadoLogin().habilitaLoteValidade = true;
        // The same code as person 5, "ANA", inserted below with Ser "U".
        EstadoLogin().cdUsuario = QStringLiteral("5");
        EstadoLogin().TurnoAtual = QStringLiteral("1");
        EstadoLogin().CasasQtd = 2;
        // The unit may already be in the database, so a conflict leaves the existing row alone.
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1) "
                           "ON CONFLICT DO NOTHING"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('Z1', 'C', 18)"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S'), (11, 'ATACADO RIO', 'F', 'J', 'S'), (5, 'ANA', 'U', 'F', 'S')"));
        // Supplier 10 shares the store's state SP, while 11 in RJ gives tests an interstate
        // purchase.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (10, 'SP'), (11, 'RJ'), (5, 'SP')"));
        for (const char* c : {"1102", "2102", "4102", "5102", "6102", "7102"})
            sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP) VALUES (:c, '', 'CFOP') ON CONFLICT DO NOTHING"), {{"c", QString::fromLatin1(c)}});
        // Products come after the unit "UN" and the tax code "Z1", which their rows name.
        produto(1, "ARROZ");
        produto(2, "FEIJAO");
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        // The screen goes first, while the session state and the database it works with are still
        // in place.
        tela.reset();
        // The freight form hook is not among those SetUp clears, so without this line a test's
        // hook would carry over to the next test.
        zv::recebimento::GanchosEntrada::defineFormFrete({});
        zv::recebimento::GanchosEntrada::defineDialogoCredito({});
        EstadoLogin() = TEstadoLogin();
        TesteBanco::TearDown();
    }

    void sql(const QString& comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), comando, valores); }
    QVariant um(const QString& consulta, zv::db::Parametros valores = {}) { return zv::db::escalar(db(), consulta, valores); }
    // A null or non-numeric result also reads as 0, so a zero here does not by itself prove that
    // the query found a row.
    int conta(const QString& consulta, zv::db::Parametros valores = {}) { return um(consulta, valores).toInt(); }

    // Both stock quantities start at 10, with average cost and purchase price 5, retail price 10
    // and wholesale price 9. Tests that check stock or cost after a receipt start from these
    // figures.
    void produto(int cd, const char* nome)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsAtivo, dsUnidade, dsCodTributacao, nrQtdReal, nrQtdContab, "
                           "vlCustoMedio, vlPreco, vlAtacado, vlCompra) VALUES (:cd, :nome, 'S', 'UN', 'Z1', 10, 10, 5, 10, 9, 5)"),
            {{"cd", cd}, {"nome", QString::fromUtf8(nome)}});
        // Each product also gets a promotion row with price 0 and flag "N", so it starts without a
        // promotion.
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dsPromocao) VALUES (:cd, 0, 'N')"), {{"cd", cd}});
    }

    // Opens the receipt screen (kind 0 unless told) with the supplier chosen.
    void abre(int fornecedor = 10)
    {
        // On a second call the new screen is constructed before the assignment destroys the old
        // one, so both exist for a moment.
        tela = std::make_unique<TFrmEntradas>();
        escolhePessoa(fornecedor);
    }
    void escolhePessoa(int cd)
    {
        // findText matches the whole text, so 10 does not pick an entry such as 100; a person
        // missing from the combo gives -1 and fails the assertion.
        const int i = tela->CbxCdNome->findText(QString::number(cd));
        ASSERT_GE(i, 0);
        tela->CbxCdNome->setCurrentIndex(i);
        // The handler is called directly, so the screen reacts to the choice even if setting the
        // index did not change it.
        tela->CbxCdNomeChange();
    }

    // Types an item into the panel and adds it to the grid: `qtd` units of product `cd` at `preco`.
    int item(int cd, const QString& qtd, const QString& preco, const QString& cfop = QStringLiteral("1102"))
    {
        TFrmEntradas& t = *tela;
        t.EdtCdCodigo->setText(QString::number(cd));
        t.EdtCodigo->setText(QString::number(cd));
        t.EdtQtd->setText(qtd);
        // Invoice and stock quantity get the same text, and so do the unit and package prices
        // below: one purchase unit stands for one stock unit. With item(1, "10", "5,00"), both
        // quantities are 10 and both prices 5,00.
        t.EdtQtdNota->setText(qtd);
        t.EdtPCompra->setText(preco);
        t.EdtPrecoEmbalagem->setText(preco);
        t.EdtPVenda->setText(QStringLiteral("10,00"));
        t.EdtPVenda_A->setText(QStringLiteral("9,00"));
        t.EdtMargem->setText(QStringLiteral("50,00"));
        t.EdtCFOProduto->setText(cfop);
        if (t.CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            t.CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        t.CbxUnidadeCompra->setCurrentIndex(t.CbxUnidadeCompra->findText(QStringLiteral("UN")));
        // The panel's fields are read here, so everything above must be set before this call. An
        // empty result means that the panel gave no item.
        const auto it = t.pgItem->criarItemEntrada(t.CbxTipo->currentIndex());
        // EXPECT is used because ASSERT cannot leave a function that returns a value; the messages
        // the screen showed go into the failure text, and the caller gets -1.
        EXPECT_TRUE(it.has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        return it ? t.AcrescentaItemEntrada(*it) : -1;
    }

    // The header of a purchase invoice of model "01", number `numero`, CFOP 1102 and the totals.
    void cabecalho(const QString& numero, const QString& total)
    {
        tela->EdtLancto->setText(numero);
        tela->EdtModelo->setText(QStringLiteral("01"));
        tela->EdtCfop->setText(QStringLiteral("1102"));
        // Both totals take the same text, as on an invoice where nothing is added to or taken off
        // the products; a test with freight or a discount has to set the fields itself afterwards.
        tela->EdtTotalProdutos->setText(total);
        tela->EdtTotal->setText(total);
    }

    // Owned by the fixture: null before abre and again after TearDown.
    std::unique_ptr<TFrmEntradas> tela;
};

} // namespace zv::teste
