/*
 * Drives the screen TFormCarregaCaminhao through its widgets against a seeded database: sales are
 * listed, ticked and confirmed, which shows the load sheets and sets cdImpresso to 'S' in Lancto.
 * The fixture seeds two sales that appear in the list, and the tests then add or change rows
 * before opening the screen or between two steps on it. Results are read back from the grid, the
 * recorded messages and SQL counts. Replies to the confirmation question are queued before the
 * click that raises it, because the click returns only after the question has been answered.
 */
#include "aftersale/carga/CarregaCaminhao.h"

#include "PreviaRelatorio.h"
#include "Tela.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QMouseEvent>
#include <QTimer>

using namespace zv::teste;

// Two sales of today to customers with an address.
class CargaTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        // The base fixture runs first; the screen registration and the inserts below build on what
        // it sets up.
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        // The weight of 2 feeds the total checked later: 2 sales x 3 units x 2 = 12,00.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrPeso) VALUES (1, 'AGUA', 2)"));
        for (int c : {300, 301}) {
            sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (:c, :n, 'C')"),
                {{"c", c}, {"n", QStringLiteral("CLIENTE %1").arg(c)}});
            sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (:c)"), {{"c", c}});
            sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsCidade, dsBairro) VALUES (:c, 'ARACAJU', 'CENTRO')"), {{"c", c}});
            // The sale goes in last, once the person, customer and address it refers to exist.
            venda(c);
        }
    }
    // The sale 0000<c> of customer c: 3 units of product 1, one instalment of 10,00.
    void venda(int c)
    {
        // Customer 300 gives the number "0000300", the form the expected lists and messages use.
        const QString numero = QStringLiteral("0000%1").arg(c);
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, vlValor) VALUES (:l, :c, 'E', :d, 10)"),
            {{"l", numero}, {"c", c}, {"d", momentoPadrao().date()}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                           "VALUES (:l, :c, 'E', '1', 1, 3)"),
            {{"l", numero}, {"c", c}});
        // The due date lies 30 days after the issue date, which is today by the test clock.
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, dtVencimento) "
                           "VALUES (:l, :c, 'E', '1', 1, 10, :d)"),
            {{"l", numero}, {"c", c}, {"d", momentoPadrao().date().addDays(30)}});
    }
};

// Both sales ticked and confirmed: both flagged, and with "Não impressas" they leave the list;
// answering No flags nothing.
TEST_F(CargaTela, ConfirmaACargaDasVendasMarcadas)
{
    p->show();
    auto* t = abreItem<TFormCarregaCaminhao>("MiCaminhao", 252, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    clica(t->BtnMontar);
    // Stops the test here if a sale is missing, since the next lines toggle rows 0 and 1 by index.
    ASSERT_EQ(t->SGLancamentos->rowCount(), 2);
    t->alterna(0);
    t->alterna(1);
    EXPECT_EQ(t->LblPeso->text(), QStringLiteral("Peso total..................: 12,00"));
    foto(p, QStringLiteral("carga.png"));
    // The queued reply is No: the sheet is still shown, but the count below must stay at zero.
    mensagens().responde({false});
    previa([&] { clica(t->BtnConfirmar); }, QStringLiteral("romaneio-produtos.png"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdImpresso = 'S'")).toInt(), 0);
    // The ticks survive the No, so the second click confirms the same two sales without toggling
    // them again.
    mensagens().responde({true});
    const auto folha = previa([&] { clica(t->BtnConfirmar); }, QStringLiteral("romaneio-clientes.png"));
    ASSERT_NE(folha, nullptr);
    EXPECT_TRUE(folha->textos().contains(QStringLiteral("0000300")));
    EXPECT_TRUE(folha->textos().contains(QStringLiteral("0000301")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdImpresso = 'S'")).toInt(), 2);
    // The list is refreshed by the confirmation itself, with no new click on BtnMontar. Both sales
    // are now flagged, so it comes back empty and says so in a message.
    EXPECT_EQ(t->SGLancamentos->rowCount(), 0);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhum lançamento foi encontrado"));
}

// A sale and an order of one number are two rows of the list, told apart by the kind in the last
// column; the "Status" image follows the tick.
TEST_F(CargaTela, VendaEPedidoDeUmNumeroMostramOTipo)
{
    // Same number and same customer as the seeded sale; only dsStatus differs, 'F' against 'E'. A
    // list that identified rows by number alone would merge the two or tick the wrong one.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, vlValor) VALUES ('0000300', 300, 'F', :d, 10)"),
        {{"d", momentoPadrao().date()}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                       "VALUES ('0000300', 300, 'F', '1', 1, 3)"));
    p->show();
    auto* t = abreItem<TFormCarregaCaminhao>("MiCaminhao", 252, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    clica(t->BtnMontar);
    ASSERT_EQ(t->SGLancamentos->rowCount(), 3);
    ASSERT_EQ(t->SGLancamentos->columnCount(), 10);
    EXPECT_EQ(t->SGLancamentos->horizontalHeaderItem(TFormCarregaCaminhao::ColunaStatus)->text(), QStringLiteral("Status"));
    // Number and kind are joined so that one comparison checks both the pairing and the order:
    // "0000300/E" comes before "0000300/F", which makes row 1 the order used below.
    QStringList linhas;
    for (int i = 0; i < t->SGLancamentos->rowCount(); ++i)
        linhas << t->SGLancamentos->item(i, TFormCarregaCaminhao::ColunaLancamento)->text() + QLatin1Char('/') +
                      t->SGLancamentos->item(i, TFormCarregaCaminhao::ColunaTipo)->text();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("0000300/E"), QStringLiteral("0000300/F"), QStringLiteral("0000301/E")}));
    // The key identifies the icon's image, so it is taken before the click and compared
    // afterwards; a different key means a different image.
    const qint64 desmarcada = t->SGLancamentos->item(1, TFormCarregaCaminhao::ColunaStatus)->icon().cacheKey();
    // visualRect answers in viewport coordinates, which is why the events below go to the viewport
    // and not to the table. The click lands on the number column, so ticking does not depend on
    // hitting the status image.
    const QRect celula = t->SGLancamentos->visualRect(t->SGLancamentos->model()->index(1, TFormCarregaCaminhao::ColunaLancamento));
    // A click needs both halves, the press and then the release, sent in that order.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The left button caused both events, but the set of buttons still held down is already
        // empty at the release.
        QMouseEvent e(tipo, celula.center(), t->SGLancamentos->viewport()->mapToGlobal(celula.center()), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t->SGLancamentos->viewport(), &e);
    }
    EXPECT_EQ(t->SGLancamentos->item(1, TFormCarregaCaminhao::ColunaImp)->text(), QStringLiteral("S"));
    EXPECT_NE(t->SGLancamentos->item(1, TFormCarregaCaminhao::ColunaStatus)->icon().cacheKey(), desmarcada);
}

// Both sales ticked; another station cancels one and deletes the other, either after the list was
// read or while the load sheets are shown. Before the sheets, nothing is printed; at the
// confirmation, nothing is flagged; both name the two sales.
TEST_F(CargaTela, ConfirmacaoRecusaLancamentoCanceladoOuExcluidoDepoisDaLista)
{
    // The reason is the same in both cases; only the sentence in front of it tells whether
    // printing or flagging was refused.
    const QString motivo = QStringLiteral("Motivo: Lançamentos cancelados ou excluídos em outra estação depois de listados: 0000300 "
                                          "(cancelado), 0000301 (excluído).\rMonte a lista de novo.");
    const struct {
        const char* nome;
        bool comFolhas; // the other station acts while the sheets are shown
        QString mensagem;
    } casos[] = {
        {"depois da lista", false, QStringLiteral("Nada foi impresso.\r") + motivo},
        {"com os romaneios abertos", true, QStringLiteral("A carga não foi confirmada: nada foi marcado como impresso.\r") + motivo},
    };
    p->show();
    auto* t = abreItem<TFormCarregaCaminhao>("MiCaminhao", 252, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what the previous case did: the cancellation is cleared here and the deleted sale
        // 301 is inserted again below. On the first pass both sales are still as seeded, so
        // nothing changes.
        sql(QStringLiteral("UPDATE Lancto SET dsCancelado = NULL"));
        if (!um(QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = '0000301'")).isValid())
            venda(301);
        clica(t->BtnMontar);
        ASSERT_EQ(t->SGLancamentos->rowCount(), 2);
        t->alterna(0);
        t->alterna(1);
        // Runs on a second connection, so the screen's own list stays as it was read and knows
        // nothing of the change. Instalments and items are deleted before their Lancto row, so
        // none is left without its sale.
        const auto outraEstacaoAge = [&] {
            zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = '0000300'"));
            for (const char* tabela : {"Parcela", "IteLcto", "Lancto"})
                zv::db::executa(outraEstacao(),
                                QStringLiteral("DELETE FROM %1 WHERE dsLancamento = '0000301'").arg(QString::fromLatin1(tabela)));
        };
        if (!c.comFolhas)
            outraEstacaoAge();
        // The sheets, each closed once seen; the other station acts while the first is open.
        int folhas = 0;
        // The click on BtnConfirmar does not return while a sheet is open, so the test cannot act
        // after it in sequence. The timer keeps firing during that wait and looks for an open
        // sheet every 10 ms.
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            // The cast gives null when no modal window is open or when it is of another type, and
            // that tick then does nothing.
            if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
                // The count is compared before it is raised, so the other station acts at the
                // first sheet only and not again at the second.
                if (folhas++ == 0 && c.comFolhas)
                    outraEstacaoAge();
                v->accept();
            }
        });
        // Clearing the record ties the last message to this case. Yes is queued so that an
        // unflagged sale can only come from the refusal, not from a No.
        mensagens().limpa();
        mensagens().responde({true});
        espera.start();
        clica(t->BtnConfirmar);
        espera.stop();
        // With an early change the refusal comes before any sheet opens, giving 0; with a late one
        // both sheets have been shown, giving 2.
        EXPECT_EQ(folhas, c.comFolhas ? 2 : 0);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE cdImpresso = 'S'")).toInt(), 0);
    }
    foto(p, QStringLiteral("carga-recusada.png"));
}

// The list's address, route and shelf filters: customer 301 lives in LAGARTO, district JARDINS,
// and also bought product 2 on shelf "B2"; customer 300 (ARACAJU, CENTRO) is on route NORTE. The
// screen opens with the focus on the filter choice.
TEST_F(CargaTela, FiltrosDeEnderecoRotaEPrateleira)
{
    sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2800308', 'ARACAJU', 'SE'), "
                       "('2803500', 'LAGARTO', 'SE'), ('2927408', 'SALVADOR', 'BA')"));
    // The seeded addresses carry no state, so it is filled in for both customers before the city
    // filter is used.
    sql(QStringLiteral("UPDATE Endereco SET dsUf = 'SE'"));
    sql(QStringLiteral("UPDATE Endereco SET dsCidade = 'LAGARTO', dsBairro = 'JARDINS' WHERE cdPessoa = 301"));
    sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'NORTE'), (2, 'SUL')"));
    sql(QStringLiteral("UPDATE Cliente SET cdRegiao = 1 WHERE cdPessoa = 300"));
    sql(QStringLiteral("UPDATE Cliente SET cdRegiao = 2 WHERE cdPessoa = 301"));
    // Has no WHERE and must run before product 2 is inserted: at this point product 1 is the only
    // product, so shelf A1 goes to it alone.
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'A1', dsAtivo = 'S'"));
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, nrPeso, dsPrateleira, dsAtivo) VALUES (2, 'GAS', 1, 'B2', 'S')"));
    // Item '2' joins the seeded item '1', so sale 0000301 has goods on both A1 and B2, while
    // 0000300 has them on A1 only.
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd) "
                       "VALUES ('0000301', 301, 'E', '2', 2, 1)"));
    p->show();
    auto* t = abreItem<TFormCarregaCaminhao>("MiCaminhao", 252, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    processa();
    EXPECT_EQ(QApplication::focusWidget(), t->CbxFiltro);
    EXPECT_EQ(t->CbxUF->currentText(), QStringLiteral("SE"));
    // Three towns were inserted, but SALVADOR belongs to BA; with SE selected, ARACAJU and LAGARTO
    // remain.
    EXPECT_EQ(t->CbxCidade->count(), 2);
    EXPECT_EQ(t->CbxTransportadora->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->MmObs->toPlainText(), QStringLiteral("Obs:"));
    EXPECT_FALSE(t->CbxBairro->isVisibleTo(t));
    ASSERT_EQ(t->LstPrateleiras->count(), 3); // "SEM Prateleira", A1, B2

    struct Caso {
        const char* nome;
        int filtro;           // Nenhum, Estado/Cidade, Bairro, Rota
        QString valor;        // city, district or route
        // Positions in LstPrateleiras: 0 is "SEM Prateleira", 1 is A1 and 2 is B2.
        QList<int> prateleiras; // ticked entries; empty: all
        QStringList esperados;
    };
    const QStringList ambos{QStringLiteral("0000300"), QStringLiteral("0000301")};
    // The shelf cases use no address filter. Ticking only entry 2 leaves 0000301, the one sale
    // with product 2; ticking only entry 0 finds nothing, because both products have a shelf at
    // this stage.
    const QList<Caso> casos = {
        {"nenhum", 0, {}, {}, ambos},
        {"cidade", 1, QStringLiteral("LAGARTO"), {}, {QStringLiteral("0000301")}},
        {"bairro", 2, QStringLiteral("CENTRO"), {}, {QStringLiteral("0000300")}},
        {"rota", 3, QStringLiteral("NORTE"), {}, {QStringLiteral("0000300")}},
        {"prateleira B2", 0, {}, {2}, {QStringLiteral("0000301")}},
        {"sem prateleira", 0, {}, {0}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t->CbxFiltro->setCurrentIndex(c.filtro);
        // With filter 0 this falls through to CbxRota, but the field is then not touched.
        QComboBox* campo = c.filtro == 1 ? t->CbxCidade : c.filtro == 2 ? t->CbxBairro : t->CbxRota;
        if (c.filtro > 0) {
            EXPECT_TRUE(campo->isVisibleTo(t));
            campo->setCurrentText(c.valor);
            // On a list that cannot be edited, setCurrentText ignores a text it does not contain;
            // this check stops the case from running with the wrong choice.
            ASSERT_EQ(campo->currentText(), c.valor);
        }
        // Ticks are set anew for all entries, since the screen is shared and would otherwise keep
        // those of the case before.
        for (int i = 0; i < t->LstPrateleiras->count(); ++i)
            t->LstPrateleiras->item(i)->setCheckState(c.prateleiras.isEmpty() || c.prateleiras.contains(i) ? Qt::Checked
                                                                                                            : Qt::Unchecked);
        mensagens().limpa();
        t->AtualizarQuery();
        QStringList listados;
        // A query without results leaves listados empty, which is what "sem prateleira" expects;
        // the grid is read only when the message is absent.
        if (!mensagens().contem(QStringLiteral("Nenhum lançamento foi encontrado")))
            for (int i = 0; i < t->SGLancamentos->rowCount(); ++i)
                listados << t->SGLancamentos->item(i, TFormCarregaCaminhao::ColunaLancamento)->text();
        // Sorted so that the comparison covers which sales are listed, not their order.
        listados.sort();
        EXPECT_EQ(listados, c.esperados);
    }
    // A product never given a shelf is on no shelf: "SEM Prateleira" lists it.
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = NULL WHERE cdProduto = 1"));
    // Relies on the state left by the last case above: no address filter and only "SEM Prateleira"
    // ticked. Both sales contain product 1, so both now appear; a new case added at the end of the
    // table would change this.
    mensagens().limpa();
    t->AtualizarQuery();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Nenhum lançamento foi encontrado")));
    EXPECT_EQ(t->SGLancamentos->rowCount(), 2);

    // "Selecionar todas prateleiras" sets every entry to its own state.
    t->ChkTodasPrateleiras->setChecked(false);
    EXPECT_EQ(t->LstPrateleiras->item(1)->checkState(), Qt::Unchecked);
    t->ChkTodasPrateleiras->setChecked(true);
    EXPECT_EQ(t->LstPrateleiras->item(1)->checkState(), Qt::Checked);
    // Filter 1 brings the state and city fields into view for the picture.
    t->CbxFiltro->setCurrentIndex(1);
    foto(p, QStringLiteral("carga-filtros.png"));
}
