// The stock movement report screens open from their menu items and print through the report
// engine as a person uses them. Today is the fixture's date (16/03/2026).
#include "stock/movimento/telas/ControleEstoque.h"
#include "stock/movimento/telas/FrmDinamicaEst.h"
#include "stock/movimento/telas/FrmEstoquePeriodo.h"
#include "stock/movimento/telas/FrmRelLotes.h"
#include "stock/movimento/telas/PosicaoEstoque.h"
#include "stock/movimento/telas/RelExtProduto.h"
#include "stock/movimento/telas/ReimpressaoConferencia.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "Tela.h"
#include "TesteTelasEstoque.h"

#include "platform/db/Consulta.h"
#include "frame/forms/FiltroRelatorio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QDate Hoje(2026, 3, 16);

class TelasMovimento : public zv::teste::TesteTelasEstoque {
protected:
    void SetUp() override
    {
        TesteTelasEstoque::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'DISTRIBUIDORA SUL', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'MERCEARIA')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'GERAL')"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('01', 'N')"));
    }
    void produto(int cd, const QString& nome, double estoque, const QString& prateleira = {})
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal, nrQtdContab, dsTipo_Item, dsAtivo, cdGrupo, cdSubGrupo, "
                           "dsCodTributacao, dsPrateleira, dsUnidade, vlPreco, cdPessoa) VALUES (:CD, :NM, :Q, :Q, '00', 'S', 1, 1, '01', :PR, 'UN', 10, 1)"),
            {{"CD", cd}, {"NM", nome}, {"Q", estoque}, {"PR", prateleira}});
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (:CD, 'N')"), {{"CD", cd}});
    }
    void lancto(const QString& ds, const QString& status, const QDate& data, const QDateTime& momento, double qtd, int produto,
                const QString& item = QStringLiteral("1"))
    {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S, dtDataHora) "
                           "VALUES (:DS, 1, :S, :D, :D, :M) ON CONFLICT DO NOTHING"),
            {{"DS", ds}, {"S", status}, {"D", data}, {"M", momento}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, nrQtdReal_Anterior, "
                           "fl_Estoque, vlUnitario) VALUES (:DS, 1, :S, :IT, :P, :Q, 0, 1, 5)"),
            {{"DS", ds}, {"S", status}, {"IT", item}, {"P", produto}, {"Q", qtd}});
    }
    static QString junta(const QStringList& l) { return l.join(QLatin1Char('|')); }
};

// Every screen opens from its menu item once, disables the item while open and enables it on close.
TEST_F(TelasMovimento, AbremPeloMenu)
{
    const struct { const char* item; int tag; const char* modo; const char* tela; } itens[] = {
        {"PosiodoEstoquedoDia1", 840, "V", "FrmPosicaoEstoque"},
        {"teste1", 43, "V", "frmControleEstoque"},
        {"miExtProduto", 825, "V", "FrmExtratoProduto"},
        {"MiEstPeriodo", 43, "V", "FrmEstoque"},
        {"miRelDinamica", 610, "0", "FrmImpDinamicaEst"},
        {"Loteevalidadedosprodutos1", 850, "V", "FormRelLotes"},
        {"Conferncia1", 413, "V", "frmReimpressaoConferencia"},
    };
    for (const auto& i : itens) {
        const QString nome = QString::fromLatin1(i.item);
        QWidget* t = abre<QWidget>(i.item, i.tag, i.modo);
        ASSERT_NE(t, nullptr) << i.item;
        EXPECT_EQ(t->objectName(), QString::fromLatin1(i.tela));
        EXPECT_FALSE(item(nome)->isEnabled());
        fecha(nome);
        EXPECT_TRUE(item(nome)->isEnabled()) << i.item;
    }
}

// The statement of a product whose code has seven digits: found by code, checked, and printed with
// its movements under the right halves; nothing checked gives the message.
TEST_F(TelasMovimento, ExtratoDeProdutoComCodigoLongo)
{
    produto(1234567, QStringLiteral("FEIJAO PRETO"), 20);
    produto(7, QStringLiteral("ARROZ"), 5);
    lancto(QStringLiteral("V1"), QStringLiteral("V"), Hoje, QDateTime(Hoje, QTime(9, 0)), 4, 1234567, QStringLiteral("0"));
    lancto(QStringLiteral("X1"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 30)), 1, 1234567);
    auto* t = abre<TFrmExtratoProduto>("miExtProduto", 825, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->btnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Para impressão do relatório, você deverá selecionar um produto!")));
    zv::teste::clica(t->btnMontaLista);
    ASSERT_EQ(t->lstProdutos->count(), 2);
    t->pedeTexto = [](const QString& titulo, const QString&) {
        return titulo == QStringLiteral("Pesquisar por código") ? std::optional<QString>(QStringLiteral("1234567")) : std::nullopt;
    };
    zv::teste::clica(t->btnLocalizarCod);
    EXPECT_EQ(t->produtoMarcado(), 1234567) << junta(mensagens().textos()).toStdString();
    zv::teste::foto(t, QStringLiteral("estoque-extrato-lista.png"));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-extrato.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblCodigo")), QStringList{QStringLiteral("Código: 1234567")});
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("Produto Montado"))) << junta(textos).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cupom Fiscal")));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblEntradas")), QStringList{QStringLiteral("4,00")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblSaidas")), QStringList{QStringLiteral("1,00")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblSaldoAnterior")), QStringList{QStringLiteral("17,00")});
}

// Exits of 1,125 and 2,25, an assembly of 0,375 and a stock of 10,125 with two quantity decimals
// configured: the totals and stocks print their third decimal, and the probable previous stock is
// worked out on them (10,125 - 0,375 + 3,375).
TEST_F(TelasMovimento, ExtratoComQuantidadesDeTresDecimais)
{
    produto(5, QStringLiteral("FARINHA"), 10.125);
    lancto(QStringLiteral("X1"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 0)), 1.125, 5);
    lancto(QStringLiteral("X2"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 30)), 2.25, 5);
    lancto(QStringLiteral("V1"), QStringLiteral("V"), Hoje, QDateTime(Hoje, QTime(10, 0)), 0.375, 5, QStringLiteral("0"));
    auto* t = abre<TFrmExtratoProduto>("miExtProduto", 825, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->btnMontaLista);
    ASSERT_EQ(t->lstProdutos->count(), 1);
    t->lstProdutos->item(0)->setCheckState(Qt::Checked);
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-extrato-decimais.png"));
    ASSERT_TRUE(paginas);
    const struct {
        const char* nome;
        const char* texto;
    } casos[] = {{"QRLblSaidas", "3,375"},
                 {"QRLblEntradas", "0,375"},
                 {"QRLblSaldoAtual", "Saldo atual: 10,125"},
                 {"QRLblSaldoAnterior", "13,125"}};
    for (const auto& c : casos)
        EXPECT_EQ(paginas->textosDe(QString::fromLatin1(c.nome)), QStringList{QString::fromUtf8(c.texto)}) << c.nome;
}

// The day's position lists only the products with a launch today and filters by a shelf holding a
// quote; no product under the filters gives the message.
TEST_F(TelasMovimento, PosicaoDoDiaPorPrateleira)
{
    produto(1, QStringLiteral("OLEO"), 8, QStringLiteral("A'1"));
    produto(2, QStringLiteral("SAL"), 3, QStringLiteral("A'1"));
    produto(3, QStringLiteral("ACUCAR"), 9, QStringLiteral("B2"));
    lancto(QStringLiteral("X1"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 0)), 2, 1);
    lancto(QStringLiteral("X2"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 0)), 1, 3);
    lancto(QStringLiteral("X3"), QStringLiteral("X"), Hoje.addDays(-1), QDateTime(Hoje.addDays(-1), QTime(9, 0)), 1, 2);
    auto* t = abre<TFrmPosicaoEstoque>("PosiodoEstoquedoDia1", 840, "V");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cbxGrupo->currentText(), QStringLiteral("<<Todos>>"));
    t->edtPrateleira->setText(QStringLiteral("A'1"));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-posicao-dia.png"));
    ASSERT_TRUE(paginas) << junta(mensagens().textos()).toStdString();
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("OLEO")));
    EXPECT_FALSE(textos.contains(QStringLiteral("SAL")));
    EXPECT_FALSE(textos.contains(QStringLiteral("ACUCAR")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Relatório de posição do estoque do dia")));
    t->edtPrateleira->setText(QStringLiteral("Z9"));
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-posicao-vazia.png")));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Nenhum dado encontrado!")));
    EXPECT_TRUE(t->btnImprimir->isEnabled());
}

// A name typed over the day's group choice prints the group it names, in any case or accents, and a
// name that is no group is refused by its box (from Alt+I still in it or a click on "&Imprimir"),
// never printed as every group; a name left by Tab becomes "<<TODOS>>", no filter.
TEST_F(TelasMovimento, PosicaoDoDiaComNomeDigitado)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'BEBIDAS')"));
    produto(1, QStringLiteral("OLEO"), 8);
    produto(2, QStringLiteral("SUCO"), 8);
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 2 WHERE cdProduto = 2"));
    lancto(QStringLiteral("X1"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 0)), 2, 1);
    lancto(QStringLiteral("X2"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 0)), 2, 2);
    auto* t = abre<TFrmPosicaoEstoque>("PosiodoEstoquedoDia1", 840, "V");
    ASSERT_NE(t, nullptr);
    t->window()->show();
    const struct {
        const char* digitado;
        bool mouse;
        const char* produtos; // printed; null: refused
    } casos[] = {{"BEBIDAX", false, nullptr}, {"BEBIDAX", true, nullptr}, {"bebidas", false, "SUCO"}, {"bébidas", true, "SUCO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.mouse ? " / mouse" : " / Alt+I"));
        QApplication::setActiveWindow(t->window());
        TListaCodigos::de(t->cbxGrupo)->escolhe(1);
        zv::teste::digitaSobre(t->cbxGrupo, QString::fromUtf8(c.digitado));
        mensagens().limpa();
        const auto paginas = zv::teste::previa(
            [&] { c.mouse ? zv::teste::clicaComMouse(t->btnImprimir) : zv::teste::tecla(t->cbxGrupo, Qt::Key_I, Qt::AltModifier); }, {});
        if (!c.produtos) {
            EXPECT_FALSE(paginas);
            EXPECT_EQ(junta(mensagens().textos()).toStdString(), "Escolha o grupo");
            EXPECT_EQ(t->cbxGrupo->currentText().toStdString(), c.digitado);
            EXPECT_EQ(QApplication::focusWidget(), t->cbxGrupo);
            continue;
        }
        ASSERT_TRUE(paginas) << junta(mensagens().textos()).toStdString();
        EXPECT_TRUE(paginas->textosDe(QStringLiteral("QRLblFiltros")).value(0).contains(QStringLiteral("Grupo: BEBIDAS, ")));
        EXPECT_TRUE(paginas->textos().contains(QString::fromUtf8(c.produtos)));
        EXPECT_FALSE(paginas->textos().contains(QStringLiteral("OLEO")));
    }
    QApplication::setActiveWindow(t->window());
    zv::teste::digitaSobre(t->cbxGrupo, QStringLiteral("BEBIDAX"));
    zv::teste::tecla(t->cbxGrupo, Qt::Key_Tab);
    EXPECT_TRUE(TListaCodigos::de(t->cbxGrupo)->todos()) << t->cbxGrupo->currentText().toStdString();
    const auto todos = zv::teste::previa([&] { zv::teste::clicaComMouse(t->btnImprimir); }, {});
    ASSERT_TRUE(todos) << junta(mensagens().textos()).toStdString();
    EXPECT_TRUE(todos->textos().contains(QStringLiteral("OLEO")));
    EXPECT_TRUE(todos->textos().contains(QStringLiteral("SUCO")));
}

// Lots: a lot whose movements add up to 0 is left out, and with the expiry filter a lot expiring on
// either picker's date is in while one expiring after is not.
TEST_F(TelasMovimento, LotesEValidade)
{
    produto(1, QStringLiteral("LEITE"), 10);
    sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, Validade, dtFabricacao, nrqtd) VALUES "
                       "(1, 'L1', '2026-04-01', '2026-01-01', 5), (1, 'L2', '2026-04-30', '2026-01-01', 3), "
                       "(1, 'L3', '2026-05-01', '2026-01-01', 2), (1, 'L0', '2026-04-10', '2026-01-01', 4), "
                       "(1, 'L0', '2026-04-10', '2026-01-01', -4)"));
    auto* t = abre<TFormRelLotes>("Loteevalidadedosprodutos1", 850, "V");
    ASSERT_NE(t, nullptr);
    t->ckbValidade->setChecked(true);
    t->dtpInicial->setDate(QDate(2026, 4, 1));
    t->dtpFinal->setDate(QDate(2026, 4, 30));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-lotes.png"));
    ASSERT_TRUE(paginas);
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("L1"))) << junta(textos).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("L2")));
    EXPECT_FALSE(textos.contains(QStringLiteral("L3")));
    EXPECT_FALSE(textos.contains(QStringLiteral("L0")));
    EXPECT_TRUE(textos.contains(QStringLiteral("8,00"))); // the product's total
}

// The reprint: an unknown number is refused; a saved receipt prints its conference with totals,
// instalments and access key, then its before-and-after prices.
TEST_F(TelasMovimento, ReimpressaoDaConferencia)
{
    produto(7, QStringLiteral("FARINHA"), 10);
    sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsStatus) VALUES (1, 'D')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, nrChvAcesso, vlValor, vlDesconto, "
                       "VlValorProd, nrFrete) VALUES ('555', 1, 'C', 1, '2026-03-10', '35260311222333000144550010000005551000005557', 100, 0, 100, '0')"));
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, vlUnitario) "
                       "VALUES ('555', 1, 'C', '1', 7, 40, 2.5)"));
    sql(QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('555', 1, 'C', 100)"));
    sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, vlValor, dtVencimento) "
                       "VALUES ('555', 1, 'C', '555/1', 100, '2026-04-09')"));
    sql(QStringLiteral("INSERT INTO ImpressaoConferencia (dsLancamento, cdPessoa, dsStatus, cdProduto, nmProduto, ValorCompraAntes, "
                       "ValorCompraDepois) VALUES ('555', 1, 'C', 7, 'FARINHA', 2.25, 2.5)"));
    auto* t = abre<TfrmReimpressaoConferencia>("Conferncia1", 413, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->btnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um fornecedor!")));
    t->cbxFornecedor->setEditText(QStringLiteral("DISTRIBUIDORA SUL | 1"));
    t->edtLancamento->setText(QStringLiteral("999"));
    zv::teste::clica(t->btnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Conferência não encontrada!")));

    t->edtLancamento->setText(QStringLiteral("555"));
    std::vector<zv::rel::ModeloPaginas> previas;
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            previas.push_back(v->modelo());
            zv::teste::foto(v, QStringLiteral("estoque-reimpressao-%1.png").arg(previas.size()));
            v->accept();
        }
    });
    espera.start();
    zv::teste::clica(t->btnImprimir);
    espera.stop();
    ASSERT_EQ(previas.size(), 2u) << junta(mensagens().textos()).toStdString();
    const QStringList conferencia = previas[0].textos();
    EXPECT_TRUE(conferencia.contains(QStringLiteral("FARINHA"))) << junta(conferencia).toStdString();
    EXPECT_EQ(previas[0].textosDe(QStringLiteral("QRLabel35")), QStringList{QStringLiteral("100,00")});
    EXPECT_EQ(previas[0].textosDe(QStringLiteral("QRLabel25")), QStringList{QStringLiteral("CIF")});
    EXPECT_EQ(previas[0].textosDe(QStringLiteral("QRLblVencimentos")),
              QStringList{QStringLiteral("Vencimentos: 555/1 100,00 09/04/2026 - ")});
    EXPECT_EQ(previas[0].textosDe(QStringLiteral("QrlChave")),
              QStringList{QStringLiteral("Chave de Acesso no caso de NF_e: 35260311222333000144550010000005551000005557")});
    EXPECT_TRUE(previas[1].textos().contains(QStringLiteral("FARINHA")));
}

// Stock by period from the screen: the balance that differs from the stock prints in red; a group
// option without a choice asks for one. The quantities print with at least the three decimals of
// the layout and every decimal they have, and red marks a balance that differs as printed: with two
// decimals configured, AVEIA's exit of 0,125 is not 0,13 and its balance 10,000 beside a stock of
// 10,004 is not "10,00" in red beside "10,00".
TEST_F(TelasMovimento, EstoquePorPeriodoEmVermelho)
{
    EstadoLogin().CasasQtd = 2;
    produto(1, QStringLiteral("MILHO"), 7);
    produto(2, QStringLiteral("TRIGO"), 4);
    produto(3, QStringLiteral("AVEIA"), 10.004);
    lancto(QStringLiteral("C1"), QStringLiteral("C"), Hoje, QDateTime(Hoje, QTime(23, 59)), 2, 1);
    lancto(QStringLiteral("C3"), QStringLiteral("C"), Hoje, QDateTime(Hoje, QTime(8, 0)), 10.125, 3);
    lancto(QStringLiteral("E3"), QStringLiteral("E"), Hoje, QDateTime(Hoje, QTime(9, 0)), 0.125, 3);
    auto* t = abre<TFrmEstoque>("MiEstPeriodo", 43, "V");
    ASSERT_NE(t, nullptr);
    t->rgFiltrar->button(1)->click();
    t->cbxNome->setEditText(QString());
    t->cbxNomeChange(-1);
    zv::teste::clica(t->btnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um grupo de produto!")));
    t->rgFiltrar->button(0)->click();
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-periodo.png"));
    ASSERT_TRUE(paginas);
    const zv::rel::Pagina& pg = paginas->paginas.front();
    std::map<QString, std::vector<const zv::rel::ItemPagina*>> campos;
    for (const zv::rel::ItemPagina& i : pg.itens)
        campos[i.nome].push_back(&i);
    const auto textos = [&](const char* nome) {
        QStringList r;
        for (const zv::rel::ItemPagina* i : campos[QString::fromLatin1(nome)])
            r << i->texto;
        return r;
    };
    const auto& saldos = campos[QStringLiteral("Saldo")];
    ASSERT_EQ(saldos.size(), 3u);
    // By name: AVEIA, MILHO, TRIGO. MILHO: 0 + 2 = 2 against a stock of 7; TRIGO did not move (its
    // balance is its stock).
    EXPECT_EQ(textos("nmproduto"), (QStringList{QStringLiteral("AVEIA"), QStringLiteral("MILHO"), QStringLiteral("TRIGO")}));
    EXPECT_EQ(textos("Saldo"), (QStringList{QStringLiteral("10,000"), QStringLiteral("2,000"), QStringLiteral("4,000")}));
    EXPECT_EQ(textos("nrQtdreal"), (QStringList{QStringLiteral("10,004"), QStringLiteral("7,000"), QStringLiteral("4,000")}));
    EXPECT_EQ(textos("Saidas").value(0), QStringLiteral("0,125"));
    EXPECT_EQ(textos("Entradas").value(0), QStringLiteral("10,125"));
    EXPECT_EQ(saldos[0]->cor, QColor(Qt::red));
    EXPECT_EQ(saldos[1]->cor, QColor(Qt::red));
    EXPECT_EQ(saldos[2]->cor, QColor(Qt::black));
}

// A name typed over the chosen supplier undoes the choice: the print asks for one of the list instead
// of titling DISTRIBUIDORA SUL's stock with the typed name; her name typed in full and left is her
// again, and the line names her.
TEST_F(TelasMovimento, EstoquePorPeriodoComNomeDigitado)
{
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (1)"));
    produto(1, QStringLiteral("MILHO"), 7);
    auto* t = abre<TFrmEstoque>("MiEstPeriodo", 43, "V");
    ASSERT_NE(t, nullptr);
    t->rgFiltrar->button(4)->click();
    const int i = t->cbxNome->findText(QStringLiteral("DISTRIBUIDORA SUL"));
    ASSERT_GE(i, 0);
    t->cbxNome->setCurrentIndex(i);
    Q_EMIT t->cbxNome->activated(i);
    EXPECT_EQ(t->cbxCodigo->currentText(), QStringLiteral("1"));
    zv::teste::digitaSobre(t->cbxNome, QStringLiteral("OUTRA DISTRIBUIDORA"));
    EXPECT_EQ(t->cbxCodigo->currentIndex(), -1);
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->btnImprimir); }, {}));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um fornecedor!")));

    zv::teste::digitaSobre(t->cbxNome, QStringLiteral("distribuidora sul"));
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->btnImprimir); }, {});
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRLblGrupo")).value(0).startsWith(QStringLiteral("Fornecedor -> DISTRIBUIDORA SUL,")))
        << m->textosDe(QStringLiteral("QRLblGrupo")).value(0).toStdString();
}

// The stock card previews without holding the screen, with the running balance.
TEST_F(TelasMovimento, ControleDeEstoqueNaoModal)
{
    produto(5, QStringLiteral("ARROZ"), 6);
    lancto(QStringLiteral("C0"), QStringLiteral("C"), QDate(2026, 2, 10), QDateTime(QDate(2026, 2, 10), QTime(9, 0)), 10, 5);
    lancto(QStringLiteral("X1"), QStringLiteral("X"), QDate(2026, 3, 3), QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 4, 5);
    auto* t = abre<TfrmControleEstoque>("teste1", 43, "V");
    ASSERT_NE(t, nullptr);
    zv::teste::clica(t->btnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um produto válido antes de imprimir o relatório")));
    t->edtCodigo->setText(QStringLiteral("5"));
    t->edtCodigoExit();
    EXPECT_EQ(t->cbxProduto->currentText(), QStringLiteral("ARROZ|5"));
    zv::teste::clica(t->btnImprimir);
    auto* v = t->findChild<zv::rel::Visualizador*>();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isModal());
    const QStringList textos = v->modelo().textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("30,00"))) << junta(textos).toStdString(); // 6 left worth 30,00 at 5,00
    EXPECT_TRUE(textos.contains(QStringLiteral("20,00")));                                  // the exit of 4 at 5,00
    zv::teste::foto(v, QStringLiteral("estoque-controle.png"));
    v->close();
}

// A stock card of 3-decimal quantities: 10,125 bought in February at 5,00 and 0,5 sold in March
// leave 9,625, printed so on the line and in the summary, never 9,63.
TEST_F(TelasMovimento, ControleDeEstoqueComQuantidadesDeTresDecimais)
{
    produto(5, QStringLiteral("ARROZ"), 9.625);
    lancto(QStringLiteral("C0"), QStringLiteral("C"), QDate(2026, 2, 10), QDateTime(QDate(2026, 2, 10), QTime(9, 0)), 10.125, 5);
    lancto(QStringLiteral("X1"), QStringLiteral("X"), QDate(2026, 3, 3), QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 0.5, 5);
    auto* t = abre<TfrmControleEstoque>("teste1", 43, "V");
    ASSERT_NE(t, nullptr);
    t->edtCodigo->setText(QStringLiteral("5"));
    t->edtCodigoExit();
    zv::teste::clica(t->btnImprimir);
    auto* v = t->findChild<zv::rel::Visualizador*>();
    ASSERT_NE(v, nullptr);
    const QStringList textos = v->modelo().textos();
    EXPECT_EQ(textos.count(QStringLiteral("9,625")), 2) << junta(textos).toStdString(); // the line's balance and "=Saldo"
    EXPECT_FALSE(textos.contains(QStringLiteral("9,63")));
    v->close();
}

// Two purchases of 1,125 at 1,00 print 1,13 each: the summary's "+Compras" is their sum as printed,
// 2,26, as the balance value is.
TEST_F(TelasMovimento, ControleDeEstoqueSomaAsComprasComoImpressas)
{
    produto(5, QStringLiteral("ARROZ"), 2.25);
    lancto(QStringLiteral("C1"), QStringLiteral("C"), QDate(2026, 3, 2), QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 1.125, 5);
    lancto(QStringLiteral("C2"), QStringLiteral("C"), QDate(2026, 3, 3), QDateTime(QDate(2026, 3, 3), QTime(9, 0)), 1.125, 5);
    sql(QStringLiteral("UPDATE IteLcto SET vlUnitario = 1"));
    auto* t = abre<TfrmControleEstoque>("teste1", 43, "V");
    ASSERT_NE(t, nullptr);
    t->edtCodigo->setText(QStringLiteral("5"));
    t->edtCodigoExit();
    zv::teste::clica(t->btnImprimir);
    auto* v = t->findChild<zv::rel::Visualizador*>();
    ASSERT_NE(v, nullptr);
    const QStringList textos = v->modelo().textos();
    const qsizetype i = textos.indexOf(QStringLiteral("+Compras"));
    ASSERT_GE(i, 0) << junta(textos).toStdString();
    EXPECT_EQ(textos.mid(i, 3).join(QLatin1Char('|')).toStdString(), "+Compras|2,25|2,26") << junta(textos).toStdString();
    v->close();
}

// A month of twenty purchases and sales in the millions of a product with a long name: every
// heading and amount of the stock card reads whole, none runs into the next ("Valor" and "CFOP").
TEST_F(TelasMovimento, ControleDeEstoqueComValoresGrandesLegivel)
{
    produto(7, QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB 5LT"), 0);
    for (int i = 0; i < 20; ++i) {
        const bool compra = i % 2 == 0;
        const QString ds = QStringLiteral("%1%2").arg(compra ? QStringLiteral("C") : QStringLiteral("X")).arg(i, 6, 10, QLatin1Char('0'));
        const QDate dia(2026, 3, 1 + i % 15);
        lancto(ds, compra ? QStringLiteral("C") : QStringLiteral("X"), dia, QDateTime(dia, QTime(9, 0)), compra ? 9000 : 10, 7);
        sql(QStringLiteral("UPDATE IteLcto SET vlUnitario = 1234.56, dsCFOP = :CF WHERE dsLancamento = :DS"),
            {{"CF", compra ? QStringLiteral("1102") : QStringLiteral("5102")}, {"DS", ds}});
    }
    auto* t = abre<TfrmControleEstoque>("teste1", 43, "V");
    ASSERT_NE(t, nullptr);
    t->edtCodigo->setText(QStringLiteral("7"));
    t->edtCodigoExit();
    zv::teste::clica(t->btnImprimir);
    auto* v = t->findChild<zv::rel::Visualizador*>();
    ASSERT_NE(v, nullptr);
    const QStringList textos = v->modelo().textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("11.111.040,00"))) << junta(textos).toStdString(); // 9000 at 1.234,56
    EXPECT_TRUE(textos.contains(QStringLiteral("1102")));
    EXPECT_EQ(zv::teste::textosSobrepostos(v->modelo()), QStringList());
    zv::teste::fotoPagina(v->modelo(), 0, QStringLiteral("estoque-controle-grandes.png"));
    v->close();
}

// The stock dynamics print with the chosen suggestion period in its heading.
// The stock by period, the stock dynamics, the lots and the day's position hold a product's longest
// values whole: a 40-letter name, a 20-letter reference and shelf wrap inside their columns, a
// six-letter unit keeps its column beside the stock, and the day's filter line naming a supplier, a
// group, a subgroup and that product wraps above the column titles.
TEST_F(TelasMovimento, ValoresLongosInteirosNosRelatorios)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrQtdReal, nrQtdContab, dsTipo_Item, dsAtivo, cdGrupo, cdSubGrupo, "
                       "dsCodTributacao, dsUnidade, vlPreco, cdPessoa, dsReferencia, dsPrateleira) VALUES (2147483647, :NM, 12345678.375, "
                       "12345678.375, '00', 'S', 1, 1, '01', 'CX/12', 12345678.91, 1, 'REF-ABCD-1234567-XYZ', 'PRATELEIRA-WW-123456')"),
        {{"NM", QStringLiteral("WWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW")}});
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (1)"));
    lancto(QStringLiteral("123456789012"), QStringLiteral("X"), Hoje, QDateTime(Hoje, QTime(9, 0)), 12345678.375, 2147483647);
    sql(QStringLiteral("INSERT INTO IteLote (cdProduto, nrLote, Validade, dtFabricacao, nrqtd) VALUES "
                       "(2147483647, 'LOTE-ABC-123456-789', '2026-04-01', '2026-01-01', 12345678.375)"));
    auto* periodo = abre<TFrmEstoque>("MiEstPeriodo", 43, "V");
    ASSERT_NE(periodo, nullptr);
    periodo->ckbEstoque->setChecked(true);
    auto* dinamica = abre<TFrmImpDinamicaEst>("miRelDinamica", 610, "0");
    ASSERT_NE(dinamica, nullptr);
    auto* lotes = abre<TFormRelLotes>("Loteevalidadedosprodutos1", 850, "V");
    ASSERT_NE(lotes, nullptr);
    auto* dia = abre<TFrmPosicaoEstoque>("PosiodoEstoquedoDia1", 840, "V");
    ASSERT_NE(dia, nullptr);
    for (QComboBox* c : {dia->cbxFornecedor, dia->cbxGrupo, dia->cbxSubGrupo, dia->cbxItem})
        ASSERT_TRUE(TListaCodigos::de(c)->escolhe(c == dia->cbxItem ? 2147483647 : 1)) << c->objectName().toStdString();
    const std::pair<QAbstractButton*, const char*> impressoes[] = {
        {periodo->btnImprimir, "estoque-periodo-longos.png"},
        {dinamica->btnImprimir, "estoque-dinamica-longos.png"},
        {lotes->btnImprimir, "estoque-lotes-longos.png"},
        {dia->btnImprimir, "estoque-posicao-dia-longos.png"},
    };
    for (const auto& [botao, foto] : impressoes) {
        SCOPED_TRACE(foto);
        const auto paginas = zv::teste::previa([&] { zv::teste::clica(botao); }, QString::fromLatin1(foto));
        ASSERT_TRUE(paginas) << junta(mensagens().textos()).toStdString();
        EXPECT_EQ(junta(zv::teste::textosCortados(*paginas) + zv::teste::textosSobrepostos(*paginas)).toStdString(), "");
    }
}

TEST_F(TelasMovimento, DinamicaComSugestao)
{
    produto(1, QStringLiteral("SABAO"), 1);
    lancto(QStringLiteral("X1"), QStringLiteral("X"), Hoje.addDays(-5), QDateTime(Hoje.addDays(-5), QTime(9, 0)), 9, 1);
    auto* t = abre<TFrmImpDinamicaEst>("miRelDinamica", 610, "0");
    ASSERT_NE(t, nullptr);
    t->rgFiltro->button(1)->click();
    zv::teste::clica(t->btnImprimir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Selecione um grupo!")));
    t->rgFiltro->button(0)->click();
    t->rgSugestao->button(0)->click();
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("estoque-dinamica.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLblSugestao")), QStringList{QStringLiteral("8 Dias")});
    const QStringList textos = paginas->textos();
    EXPECT_TRUE(textos.contains(QStringLiteral("SABAO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("3,00"))) << junta(textos).toStdString(); // projection of 30 days
}

} // namespace
