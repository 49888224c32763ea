// The goods-receipt screen's save without a payment part, driven as a stock keeper does it: the
// rows one transaction writes, the batch check that stops it, each workstation's own batches, the
// freight bill written inside the receipt's transaction, and the screen's picture.
#include "frame/data/LogEventos.h"
#include "platform/db/Conexao.h"
#include "receipt/RegistroRecebimento.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

using EntradaTela = EntradaTelaTeste;

const QString PerguntaConfirmarEntrada = QStringLiteral("Confirmar este lançamento, para gerar o financeiro depois?");

} // namespace

// Kind 0, model "01", a supplier of the store's state, CFOP 1102, two items, the first of 12 units in
// batches L1 (5) and L2 (7): one transaction writes every row of the receipt.
TEST_F(EntradaTela, GravaSemFinanceiroComLotes)
{
    abre();
    cabecalho(QStringLiteral("100"), QStringLiteral("72,00"));
    const int linha = item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
    item(2, QStringLiteral("3,000"), QStringLiteral("4,00"));
    ASSERT_EQ(linha, 1);
    EXPECT_EQ(tela->Lblitens->text(), QStringLiteral("2"));
    tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("L1"), 1, QDate(2027, 1, 31), QDate(2026, 1, 5), linha, 5, false);
    tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("L2"), 1, QDate(2027, 2, 28), QDate(2026, 1, 5), linha, 7, false);

    tela->resize(1280, 900);
    zv::teste::foto(tela.get(), QStringLiteral("entrada_itens.png"));
    mensagens().responde({true, false}); // confirm; no conference print
    tela->BtnConfirmarClick();

    EXPECT_TRUE(mensagens().contem(PerguntaConfirmarEntrada));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '100' AND cdPessoa = 10 AND dsStatus = 'C' "
                                   "AND cdTipo = 4 AND IND_PGTO = '2'")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '100' AND fl_Estoque = 2")), 2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdContab FROM Produto WHERE cdProduto = 1")).toDouble(), 22);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 2")).toDouble(), 13);
    // (10 × 5,00 + 60,00) / 22
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlCustoMedio FROM Produto WHERE cdProduto = 1")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlCustoMedio FROM Produto WHERE cdProduto = 2")).toDouble(), 4.77);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ImpressaoConferencia WHERE dsLancamento = '100'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEntrada WHERE dsLancamento = '100'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '100' AND dsCaixa = 'Entrada' AND dsExtenso = 'Não' "
                                   "AND dsStatus = 'C' AND vlValor = 72")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE dslancamento = '100' AND cdpessoa = 10 AND dsstatus = 'C' "
                                   "AND cdIteLcto = '1'")),
              2);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrqtd FROM IteLote WHERE dslancamento = '100' AND nrLote = 'L2'")).toDouble(), 7);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE cdpessoa = -1 AND nrqtd = 0 AND dslancamento = ''")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '2' AND vlValor = 0 "
                                   "AND dsEvento LIKE 'Entrada sem financeiro. (%) '")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), 1);
    // The screen is cleared for the next receipt, its batches with it.
    EXPECT_TRUE(tela->EdtLancto->text().isEmpty());
    EXPECT_TRUE(tela->lotes().lotes().isEmpty());
}

// Batches of 5 and 6 for 12 units stop the save before anything is written, batches kept.
TEST_F(EntradaTela, LotesQueNaoFechamParamAntesDeGravar)
{
    abre();
    cabecalho(QStringLiteral("100"), QStringLiteral("60,00"));
    const int linha = item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
    tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("L1"), 1, {}, {}, linha, 5, false);
    tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("L2"), 1, {}, {}, linha, 6, false);

    tela->BtnConfirmarClick();

    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().textos().front().toStdString(), "Erro na quantidade dos lotes do produto de código 1\r\n"
                                                           "Quantidade do produto na entrada: 12\r\n"
                                                           "Quantidade do produto nos lotes: 11");
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote")), 0);
    EXPECT_EQ(tela->lotes().lotes().size(), 2);
}

// A second workstation entering batches of the same product meanwhile keeps its own: the first
// save neither checks nor writes them, and the second screen's store still holds them.
TEST_F(EntradaTela, CadaEstacaoComSeusLotes)
{
    const QString nome = QStringLiteral("EstacaoDois");
    {
        const QSqlDatabase outra = zv::db::abre(nome, zv::db::ParametrosConexao::deTexto(stringConexao()));
        TLotesTemporarios dela(outra);
        dela.CriarTabelaLoteTemporaria();
        dela.InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("X9"), 1, {}, {}, 1, 40, false);

        abre();
        cabecalho(QStringLiteral("100"), QStringLiteral("60,00"));
        const int linha = item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
        tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("L1"), 1, {}, {}, linha, 12, false);
        mensagens().responde({true, false});
        tela->BtnConfirmarClick();
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE dslancamento = '100'")), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE nrLote = 'X9'")), 0);
        ASSERT_EQ(dela.lotes().size(), 1);
        EXPECT_DOUBLE_EQ(dela.lotes().front().nrQtd, 40);
        // Opening the screen again here does not empty the other workstation's batches.
        tela = std::make_unique<TFrmEntradas>();
        EXPECT_EQ(dela.lotes().size(), 1);
    }
    QSqlDatabase::removeDatabase(nome);
}

// The freight bill the form collected is written inside the receipt's transaction: a failed save
// leaves no payable behind, a good one writes it with the receipt.
TEST_F(EntradaTela, ConhecimentoDeFreteDentroDaTransacao)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (30, 'TRANSPORTES', 'T', 'J', 'S')"));
    int chamadas = 0;
    GanchosEntrada::defineFormFrete([&](QWidget*, int modo, const QString& referencia, zv::Currency valor) {
        ++chamadas;
        EXPECT_EQ(modo, 1);
        EXPECT_EQ(referencia, QStringLiteral("100|10"));
        TFreteConhecimento c;
        c.setcdTransportadora(30);
        c.setcdCentroCusto(4);
        c.setnrConhecimento(QStringLiteral("555"));
        c.setnrNotaReferenciada(referencia);
        c.setvlValor(valor);
        c.setopcaoFinanceiro(1);
        c.setdtEmissao(QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
        TFinanceiro f;
        f.setConhecimento(c);
        return std::optional<TFinanceiro>(f);
    });
    const QString frete = QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '555' AND cdPessoa = 30");
    abre();
    cabecalho(QStringLiteral("100"), QStringLiteral("60,00"));
    tela->EdtVlFreteCon->setText(QStringLiteral("15,00"));
    const int linha = item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
    tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("L1"), 1, {}, {}, linha, 12, false);

    recusa(QStringLiteral("Caixa"), QStringLiteral("INSERT"));
    mensagens().responde({true, true});
    tela->BtnConfirmarClick();
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(mensagens().registros().back().texto.startsWith(QStringLiteral("Não foi possivel salvar os dados!")));
    EXPECT_EQ(conta(frete), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);
    EXPECT_EQ(tela->lotes().lotes().size(), 1); // the batches wait for the next attempt
    EXPECT_EQ(tela->EdtLancto->text(), QStringLiteral("100"));

    sql(emPostgres() ? QStringLiteral("DROP TRIGGER tr_recusa_Caixa_INSERT ON Caixa") : QStringLiteral("DROP TRIGGER tr_recusa_Caixa_INSERT"));
    mensagens().responde({true, true, false}); // confirm, the freight bill again, no print
    tela->BtnConfirmarClick();
    EXPECT_EQ(chamadas, 2);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(frete), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '100' AND dsStatus = 'C'")), 1);
}

// The screen opens from its menu item with its kinds, grid titles and caption; a picture for the eye.
TEST_F(EntradaTela, AbrePeloMenuComSeusComponentes)
{
    if (!TemTela(QStringLiteral("MiEntradas")))
        zv::recebimento::registraTelas();
    std::unique_ptr<QWidget> w(CriaTela(QStringLiteral("MiEntradas"), nullptr));
    auto* t = qobject_cast<TFrmEntradas*>(w.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Registro de lançamentos de entrada ( preferencialmente dar entrada pelo XML )"));
    EXPECT_EQ(t->CbxTipo->count(), 8);
    EXPECT_EQ(t->CbxTipo->itemText(3), QStringLiteral("Outras Entradas"));
    EXPECT_EQ(t->SgDados->columnCount(), 65);
    EXPECT_EQ(t->SgDados->horizontalHeaderItem(64)->text(), QStringLiteral("Valor ICMS"));
    EXPECT_EQ(t->EdtModelo->text(), QStringLiteral("55"));
    EXPECT_EQ(t->DtEmissao->date(), QDate(2026, 3, 16));
    EXPECT_EQ(t->CbxNome->count(), 2); // the active suppliers with an address
    for (const char* nome : {"EdtCfop", "EdtLancto", "CbxNome", "CbxCdNome", "EdtSerie", "DtLancto", "EdtBaseCalculoIcms", "EdtValorIcms",
                             "EdtBaseCalcIcmsSub", "EdtIcmsSub", "EdtTotalProdutos", "EdtDespesasAcessorias", "EdtTotalIpi",
                             "EdtDesconto", "EdtSeguro", "EdtTotal", "RgFrete", "EdtVlFrete", "EdtVlFreteCon", "CheckBox1", "ChkEstoque",
                             "chkNotaDePedido", "LblTroco", "Lblitens", "LblPedCompra", "cbxCST_PIS_COFINS", "BtnIteLote"})
        EXPECT_NE(t->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    t->resize(1280, 860);
    zv::teste::foto(t, QStringLiteral("entrada.png"));
}

// A customer return is saved without the finance question; the return dialog's reversal code writes
// the customer's credit and the "COM CRÉDITO" event, with the return's own cash category.
TEST_F(EntradaTela, DevolucaoDeClienteComCredito)
{
    EstadoLogin().habilitaLoteValidade = false;
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'CLIENTE VAREJO', 'C', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (20, 'SP')"));
    GanchosEntrada::defineDialogoCredito([](QWidget*) { return CreditoDevolucao{true, 5}; });
    abre();
    tela->CbxTipo->setCurrentIndex(2);
    tela->cabecalhoEntrada->CbxTipoChange();
    escolhePessoa(20);
    cabecalho(QStringLiteral("300"), QStringLiteral("60,00"));
    tela->EdtCfop->setText(QStringLiteral("1202"));
    sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP) VALUES ('1202', '', 'DEVOLUCAO') ON CONFLICT DO NOTHING"));
    item(1, QStringLiteral("12,000"), QStringLiteral("5,00"), QStringLiteral("1202"));
    tela->BtnConfirmarClick();
    EXPECT_FALSE(mensagens().contem(PerguntaConfirmarEntrada));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '300' AND cdPessoa = 20 AND dsStatus = 'G' AND cdTipo = 14")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '300' AND dsStatus = 'Y' AND cdComissao = 5")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '300' AND dsCaixa = 'Devl. Clientes' AND dsExtenso = 'Dinheiro'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Entrad NF devol cliente COM CR%' AND vlValor = 60")), 1);
}

// The save records each item's price changes in AlteracaoPreco: the registry's prices before the
// item against the item's purchase, retail and wholesale price (a cent or less is no change). A
// receipt that leaves the registry as it is ("Não alterar cadastro") records nothing.
TEST_F(EntradaTela, GravaAlteracoesDePreco)
{
    EstadoLogin().habilitaLoteValidade = false;
    sql(QStringLiteral("UPDATE Produto SET vlPreco = 8, vlAtacado = 8.995, vlCompra = 4 WHERE cdProduto = 1"));
    struct Caso {
        const char* numero;
        bool naoAlterarCadastro;
        int registros;
    };
    const Caso casos[] = {{"101", true, 0}, {"100", false, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        abre();
        cabecalho(QString::fromLatin1(c.numero), QStringLiteral("75,00"));
        tela->CheckBox1->setChecked(c.naoAlterarCadastro);
        item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
        item(2, QStringLiteral("3,000"), QStringLiteral("5,00")); // the prices product 2 already has
        mensagens().limpa();
        mensagens().responde({true, false});
        tela->BtnConfirmarClick();
        ASSERT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")))
            << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM AlteracaoPreco")), c.registros);
    }
    zv::db::Consulta q(db(), QStringLiteral("SELECT vlPrecoVarejoAntigo, vlPrecoVarejoNovo, cdPessoaVarejo, vlPrecoCompraAntigo, "
                                            "vlPrecoCompraNovo, cdPessoaCompra, vlPrecoAtacadoNovo, dtAlteracaoVarejo "
                                            "FROM AlteracaoPreco WHERE cdProduto = 1"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(zv::Currency::deVariant(q.valor(0)), zv::Currency::paraQuatroCasas(8));
    EXPECT_EQ(zv::Currency::deVariant(q.valor(1)), zv::Currency::paraQuatroCasas(10));
    EXPECT_EQ(q.valor(2).toInt(), 5);
    EXPECT_EQ(zv::Currency::deVariant(q.valor(3)), zv::Currency::paraQuatroCasas(4));
    EXPECT_EQ(zv::Currency::deVariant(q.valor(4)), zv::Currency::paraQuatroCasas(5));
    EXPECT_EQ(q.valor(5).toInt(), 5);
    EXPECT_TRUE(q.valor(6).isNull()); // 9,00 against 8,995: no change
    EXPECT_FALSE(q.valor(7).isNull());
}

// Refusals before anything is written, each with its message: no items for a purchase, no number,
// an issue date after the receipt date.
TEST_F(EntradaTela, RecusasAntesDeGravar)
{
    EstadoLogin().habilitaLoteValidade = false;
    struct Caso {
        const char* numero;
        bool comItem;
        QDate emissao;
        QString mensagem;
        QString nomeDigitado = {}; // typed over the chosen supplier, naming nobody
    };
    const Caso casos[] = {{"100", false, QDate(2026, 3, 16), QStringLiteral("Não existe dados para essa nota de entrada!")},
                          {"", true, QDate(2026, 3, 16), QStringLiteral("Você precisa digitar um número para este lançamento!")},
                          {"100", true, QDate(2026, 3, 17), QStringLiteral("Data de emissão maior que a data de recebimento!")},
                          {"100", true, QDate(2026, 3, 16), QStringLiteral("Selecione um destinatário / remetente!"), QStringLiteral("ZEBRA")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        abre();
        cabecalho(QString::fromLatin1(c.numero), QStringLiteral("60,00"));
        tela->DtEmissao->setDate(c.emissao);
        if (c.comItem)
            item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
        if (!c.nomeDigitado.isEmpty()) {
            tela->show();
            QApplication::setActiveWindow(tela.get());
            tela->CbxNome->setFocus(Qt::TabFocusReason);
            tela->CbxNome->lineEdit()->selectAll();
            zv::teste::digita(tela->CbxNome, c.nomeDigitado);
        }
        mensagens().limpa();
        mensagens().responde({true});
        if (c.nomeDigitado.isEmpty())
            tela->BtnConfirmarClick();
        else
            zv::teste::clica(tela->BtnConfirmar);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa")), 0);
    }
}

// At 1366×768 the screen squeezed to the main window's work area keeps "Dados da nota", the item
// box and "Custos e preços do item" at the height they need (the panels scroll), the item box's
// fields in view and sized, the grid with rows and the buttons inside the work area.
TEST_F(EntradaTela, UsavelEm1366x768)
{
    auto principal = std::make_unique<TFormPrincipal>();
    principal->resize(1366, 768);
    principal->show();
    zv::teste::processa();
    abre();
    tela->mostra();
    zv::teste::processa();
    QWidget* area = principal->mdi()->viewport();
    ASSERT_NE(tela->janelaMdi(), nullptr);
    EXPECT_TRUE(area->rect().contains(tela->janelaMdi()->geometry()));
    for (const char* nome : {"PnlNota", "PnlItem", "PnlCustos"}) {
        SCOPED_TRACE(nome);
        auto* painel = zv::teste::acha<QWidget>(tela.get(), QString::fromLatin1(nome));
        ASSERT_NE(painel, nullptr);
        EXPECT_TRUE(painel->isVisible());
        EXPECT_GE(painel->height(), painel->minimumSizeHint().height());
        EXPECT_GT(painel->minimumSizeHint().height(), 40);
    }
    auto* item = zv::teste::acha<QWidget>(tela.get(), QStringLiteral("PnlItem"));
    for (QWidget* campo : std::initializer_list<QWidget*>{tela->EdtCodigo, tela->EdtQtdNota, tela->CbxUnidadeCompra, tela->EdtPCompra,
                                                          tela->EdtAliquotaIcms, tela->EdtMargem, tela->EdtPVenda, tela->EdtPVenda_A,
                                                          tela->CbLote, tela->edtFCPRet}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        EXPECT_TRUE(campo->isVisible());
        EXPECT_TRUE(item->isAncestorOf(campo));
        EXPECT_GE(campo->height(), campo->minimumSizeHint().height());
        EXPECT_GE(campo->width(), campo->minimumSizeHint().width());
    }
    // The grid shows rows, and the confirmation is inside the work area.
    EXPECT_GE(tela->SgDados->height(), tela->SgDados->minimumHeight());
    EXPECT_GT(tela->SgDados->minimumHeight(), 4 * 20);
    const QRect confirmar(tela->BtnConfirmar->mapTo(area, QPoint(0, 0)), tela->BtnConfirmar->size());
    EXPECT_TRUE(area->rect().contains(confirmar));
    // The operator's code stays for the receipt's own use, out of sight (0 for the administrator).
    EXPECT_EQ(tela->EdtOperador->text(), EstadoLogin().cdUsuario);
    EXPECT_FALSE(tela->EdtOperador->isVisible());
    EXPECT_FALSE(zv::teste::acha<QWidget>(tela.get(), QStringLiteral("LblOperador"))->isVisible());
    zv::teste::foto(principal.get(), QStringLiteral("entrada-1366x768.png"));
    tela.reset();
}
