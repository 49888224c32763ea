// The duplicates and linked receipts: who is a debtor, which installments are listed, and that the
// bills and the receipt print exactly the marked open installments.
#include "reports/finance/duplicatas/Duplicatas.h"
#include "TesteFinanceiro.h"

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

class DuplicatasTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        // ANA: an individual of kind 'I' without a customer row; BETA: a legal entity customer;
        // CARLOS: a supplier; DORA: a customer without an address.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir) VALUES (10, 'ANA', 'I', 'F'), "
                           "(11, 'BETA', 'C', 'J'), (12, 'CARLOS', 'F', 'F'), (13, 'DORA', 'C', 'F')"));
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dsInscricaoEstadual) VALUES "
                           "(10, '12345678901', 'RG-77', NULL), (12, '98765432100', NULL, NULL), (13, '11122233344', NULL, NULL)"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao) VALUES "
                           "(11, '12345678000199', 'IE-55', 'BETA COMÉRCIO LTDA')"));
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (11), (13)"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) VALUES "
                           "(10, 'RUA A', '10', 'CENTRO', 'LINS', 'SP', '16400000'), (11, 'RUA B', '20', 'VILA', 'BAURU', 'SP', '17000000'), "
                           "(12, 'RUA C', '30', 'JARDIM', 'MARILIA', 'SP', '17500000')"));
        // ANA's launches: L1 with two open installments, L2 another launch with the number 001 open,
        // L3 with the number 002 paid, and launches that are never listed.
        lancto("L1", 10, 300, 2, "X");
        parcela("L1", 10, "X", "001", 200, 0, 1);
        parcela("L1", 10, "X", "002", 100, 0, 2);
        lancto("L2", 10, 50, 2, "X");
        parcela("L2", 10, "X", "001", 50, 0, 1);
        lancto("L3", 10, 80, 2, "X");
        parcela("L3", 10, "X", "002", 80, 80, 1);
        lancto("L4", 10, 40, 2, "Y");               // a customer credit
        parcela("L4", 10, "Y", "001", 40, 0, 1);
        lancto("L5", 10, 60, 1, "X");               // a payable
        parcela("L5", 10, "X", "001", 60, 0, 1);
        lancto("L6", 10, 70, 2, "X", 3);            // a card agreement's
        parcela("L6", 10, "X", "001", 70, 0, 1);
        lancto("L7", 10, 90, 2, "X", {}, "S");      // cancelled
        parcela("L7", 10, "X", "001", 90, 0, 1);
    }
    void lancto(const char* ds, int pessoa, double valor, int tipo, const char* status, QVariant convenio = {},
                QVariant cancelado = {})
    {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, vlValor, vlDesconto, vlAcrescimo, "
                           "dtEmissao, cdConvenio, dsCancelado) VALUES (:DS, :P, :ST, :T, :V, 5, 2, :E, :CV, :CA)"),
            {{"DS", QString::fromLatin1(ds)}, {"P", pessoa}, {"ST", QString::fromLatin1(status)}, {"T", tipo}, {"V", valor},
             {"E", QDate(2026, 3, 1)}, {"CV", convenio}, {"CA", cancelado}});
    }
    void parcela(const char* ds, int pessoa, const char* status, const char* doc, double valor, double amortizado, int nr)
    {
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAcrescimo, "
                           "vlDesconto, vlAmortizado, dtVencimento) VALUES (:DS, :P, :ST, :DOC, :NR, :V, 0, 0, :A, :VE)"),
            {{"DS", QString::fromLatin1(ds)}, {"P", pessoa}, {"ST", QString::fromLatin1(status)}, {"DOC", QString::fromLatin1(doc)},
             {"NR", nr}, {"V", valor}, {"A", amortizado}, {"VE", QDate(2026, 4, nr)}});
    }
    static QStringList chaves(const QList<ParcelaDuplicata>& l)
    {
        QStringList r;
        for (const auto& p : l)
            r << p.dsLancamento + QLatin1Char('/') + p.dsDocumento;
        return r;
    }
};

// The debtors are the individuals and legal entities with an address of kind C, I or T, customer
// row or not, by name; the identity number is an individual's "RG/IE", a legal entity's the state
// registration.
TEST_F(DuplicatasTeste, DevedoresComEndereco)
{
    const QList<DevedorDuplicata> d = devedoresDuplicata(db());
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(d[1].nome, QStringLiteral("BETA"));
    EXPECT_EQ(d[0].logradouro, QStringLiteral("RUA A, 10"));
    EXPECT_EQ(d[0].rgBoleto(), QStringLiteral("RG-77"));
    EXPECT_EQ(d[0].cpf, QStringLiteral("12345678901"));
    EXPECT_TRUE(d[1].juridica());
    EXPECT_EQ(d[1].razao, QStringLiteral("BETA COMÉRCIO LTDA"));
    EXPECT_EQ(d[1].rgBoleto(), QStringLiteral("IE-55"));
    EXPECT_EQ(devedorDuplicata(db(), 10)->cidade, QStringLiteral("LINS"));
    EXPECT_FALSE(devedorDuplicata(db(), 12).has_value());
    EXPECT_FALSE(devedorDuplicata(db(), 13).has_value());
}

// Only the open receivable installments are listed, with the installment's value and the
// launch's net total; a launch text matches anywhere in the number.
TEST_F(DuplicatasTeste, ParcelasAbertasDoDevedor)
{
    const QList<ParcelaDuplicata> todas = parcelasDuplicata(db(), 10);
    EXPECT_EQ(chaves(todas), (QStringList{QStringLiteral("L1/001"), QStringLiteral("L2/001"), QStringLiteral("L1/002")}));
    EXPECT_EQ(todas[0].valor, Currency::deInteiro(200));
    EXPECT_EQ(todas[0].saldo, Currency::deInteiro(297));
    EXPECT_EQ(todas[0].devedor, QStringLiteral("ANA"));
    EXPECT_EQ(chaves(parcelasDuplicata(db(), 10, QStringLiteral("2"))), QStringList{QStringLiteral("L2/001")});
    EXPECT_TRUE(parcelasDuplicata(db(), 11).isEmpty());
}

// Two marked installments print exactly two bills and a receipt of those two, though another
// launch and a paid installment of the debtor carry the same numbers; a document text is a value,
// never SQL.
TEST_F(DuplicatasTeste, ImprimeSoAsMarcadasAbertas)
{
    const QList<MarcaDuplicata> marcadas{{QStringLiteral("L1"), QStringLiteral("001")}, {QStringLiteral("L1"), QStringLiteral("002")}};
    const QList<Duplicata> bills = duplicatas(db(), 10, marcadas);
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[0].dsDocumento, QStringLiteral("001"));
    EXPECT_EQ(bills[0].valor, Currency::deInteiro(200));
    EXPECT_EQ(bills[0].total, Currency::deInteiro(297));
    EXPECT_EQ(bills[1].dsDocumento, QStringLiteral("002"));

    const zv::rel::Dados itens = itensReciboDuplicata(db(), 10, marcadas);
    ASSERT_EQ(itens.quantidade(), 2);
    double soma = 0;
    for (int i = 0; i < itens.quantidade(); ++i) {
        EXPECT_EQ(itens.valor(i, QStringLiteral("dsLancamento")).toString(), QStringLiteral("L1"));
        soma += itens.valor(i, QStringLiteral("vlPagamento")).toDouble();
    }
    EXPECT_DOUBLE_EQ(soma, 300.0);

    const QList<MarcaDuplicata> injecao{{QStringLiteral("L1"), QStringLiteral("001' OR '1'='1")}};
    EXPECT_TRUE(duplicatas(db(), 10, injecao).isEmpty());
    EXPECT_EQ(itensReciboDuplicata(db(), 10, injecao).quantidade(), 0);
    EXPECT_TRUE(duplicatas(db(), 10, {}).isEmpty());
}

} // namespace

#include "reports/finance/duplicatas/frmImpDup.h"
#include "frame/forms/GrupoOpcoes.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "Tela.h"
#include "platform/report/Ajuste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The picture column 0 shows on a row: 0 marked, 1 unmarked, -1 none.
int figura(const TFrmDuplicata* t, int linha)
{
    const QTableWidgetItem* item = t->SgDados->item(linha, 0);
    const QVariant v = item ? item->data(Qt::DecorationRole) : QVariant();
    if (!v.canConvert<QPixmap>())
        return -1;
    const qint64 chave = v.value<QPixmap>().cacheKey();
    for (int i = 0; i < t->ImageList1.size(); ++i)
        if (t->ImageList1[i].cacheKey() == chave)
            return i;
    return -1;
}

QList<int> figuras(const TFrmDuplicata* t)
{
    QList<int> r;
    for (int l = 0; l < t->SgDados->rowCount(); ++l)
        r << figura(t, l);
    return r;
}

// Leaves a field as the user does: the focus moves on to another.
void sai(QWidget* campo, QWidget* proximo)
{
    campo->setFocus();
    zv::teste::processa();
    proximo->setFocus();
    zv::teste::processa();
}

// From the menu: a debtor of kind 'I' without a customer row is listed with her open installments;
// printing asks for a debtor and a mark first; two marked installments print two bills with her
// debtor block and a receipt of the two.
TEST_F(DuplicatasTeste, TelaMarcaEImprime)
{
    auto* t = abre<TFrmDuplicata>("MiDuplicata", 48, "0");
    ASSERT_NE(t, nullptr);
    t->BtnMdImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o sacado!"));
    t->CbxDevedor->setCurrentIndex(0);
    t->CbxDevedorChange();
    EXPECT_EQ(t->CBCodigoCli->currentText(), QStringLiteral("10"));
    EXPECT_EQ(t->LblRG->text(), QStringLiteral("RG / I.E..........:  RG-77"));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 3"));
    EXPECT_EQ(t->SgDados->rowCount(), 4);
    // Every data row shows the unmarked picture, the blank last row none.
    EXPECT_EQ(figuras(t), (QList<int>{1, 1, 1, -1}));
    t->BtnMdImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione pelo menos um lançamento."));
    // "Marcar / Desmarcar todos" ticked then cleared.
    t->CbxMarcar->click();
    EXPECT_EQ(figuras(t), (QList<int>{0, 0, 0, -1}));
    t->CbxMarcar->click();
    EXPECT_EQ(figuras(t), (QList<int>{1, 1, 1, -1}));

    // The rows of launch L1 (the first and the third: by due date); a click on the blank row
    // marks nothing, a second click takes a mark back.
    for (int r = 0; r < 3; ++r)
        if (t->SgDados->item(r, 1)->text() == QLatin1String("L1"))
            t->SgDadosMouseUp(r);
    t->SgDadosMouseUp(3);
    t->SgDadosMouseUp(1);
    EXPECT_EQ(figuras(t), (QList<int>{0, 0, 0, -1}));
    t->SgDadosMouseUp(1);
    EXPECT_EQ(figuras(t), (QList<int>{0, 1, 0, -1}));
    EXPECT_TRUE(t->SgDados->item(0, 0)->text().isEmpty());
    zv::teste::processa();
    zv::teste::foto(t, QStringLiteral("duplicatas-tela.png"));
    const auto bills = zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("duplicatas.png"));
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->textosDe(QStringLiteral("QRDBDocumento")), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(bills->textosDe(QStringLiteral("QRLblDevedor")), (QStringList{QStringLiteral("ANA"), QStringLiteral("ANA")}));
    EXPECT_EQ(bills->textosDe(QStringLiteral("QRLblRG")).value(0), QStringLiteral("RG-77"));

    t->RgLayout->setItemIndex(1);
    const auto recibo = zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("recibo-duplicatas.png"));
    ASSERT_NE(recibo, nullptr);
    EXPECT_EQ(recibo->textosDe(QStringLiteral("dsDocumento")), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(recibo->textosDe(QStringLiteral("rlPago")), (QStringList{QStringLiteral("200,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(recibo->textosDe(QStringLiteral("QRLblValor")), QStringList{QStringLiteral("300,00")});

    // A new search clears the marks.
    t->EdtLancamento->setText(QStringLiteral("L2"));
    t->spdbtnPesquisar->click();
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 1"));
    EXPECT_EQ(figuras(t), (QList<int>{1, -1}));
    t->BtnMdImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione pelo menos um lançamento."));
}

// The receipt of titles states the sum of the amounts it prints: two installments of 10,0050 print
// 10,01 each and the receipt 20,02, in figures and in words.
TEST_F(DuplicatasTeste, ReciboSomaOsValoresImpressos)
{
    sql(QStringLiteral("UPDATE Parcela SET vlValor = 10.005 WHERE dsLancamento = 'L1'"));
    auto* t = abre<TFrmDuplicata>("MiDuplicata", 48, "0");
    ASSERT_NE(t, nullptr);
    t->CbxDevedor->setCurrentIndex(t->CBCodigoCli->findText(QStringLiteral("10")));
    t->CbxDevedorChange();
    for (int r = 0; r < t->SgDados->rowCount() - 1; ++r)
        if (t->SgDados->item(r, 1)->text() == QLatin1String("L1"))
            t->SgDadosMouseUp(r);
    t->RgLayout->setItemIndex(1);
    const auto recibo = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, QString());
    ASSERT_NE(recibo, nullptr);
    EXPECT_EQ(recibo->textosDe(QStringLiteral("rlPago")), (QStringList{QStringLiteral("10,01"), QStringLiteral("10,01")}));
    EXPECT_EQ(recibo->textosDe(QStringLiteral("QRLblValor")), QStringList{QStringLiteral("20,02")});
    EXPECT_TRUE(recibo->textosDe(QStringLiteral("QREExtenso")).value(0).contains(QStringLiteral("DOIS CENTAVOS")))
        << recibo->textosDe(QStringLiteral("QREExtenso")).value(0).toStdString();
}

// The longest values the columns hold print whole on the bill: the debtor's address, district,
// city and identity number in their boxes, an observation of 500 characters wrapped inside its
// box; two bills still share an A4 page.
TEST_F(DuplicatasTeste, ValoresLongosNaDuplicata)
{
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = 'MARIA APARECIDA DOS SANTOS MAGALHAES MMM' WHERE cdPessoa = 10"));
    sql(QStringLiteral("UPDATE P_Fisica SET dsIdentidade = 'MG-12.345.678-90 SSP' WHERE cdPessoa = 10"));
    sql(QStringLiteral("UPDATE Endereco SET nmLogradouro = 'AVENIDA GOVERNADOR AGAMENON MAGALHAES 99', nrNumero = 'KM 12 LOTE 4 QD', "
                       "dsComplemento = 'SALA 1203 BLOCO B ED', dsBairro = 'ESPINHEIRO DE CIMA E DE BAIXO9', "
                       "dsCidade = 'SAO LOURENCO DA MATA DO NORTE E DO SUL 9' WHERE cdPessoa = 10"));
    QString obs;
    while (obs.size() < 500)
        obs += QStringLiteral("BOLETO %1 PAGO EM CHEQUE; ").arg(obs.size() + 1000000);
    sql(QStringLiteral("UPDATE Parcela SET dsObservacao = :O WHERE dsLancamento = 'L1' AND dsDocumento = '001'"), {{"O", obs.left(500)}});
    auto* t = abre<TFrmDuplicata>("MiDuplicata", 48, "0");
    ASSERT_NE(t, nullptr);
    t->CbxDevedor->setCurrentIndex(t->CBCodigoCli->findText(QStringLiteral("10")));
    t->CbxDevedorChange();
    for (int r = 0; r < t->SgDados->rowCount() - 1; ++r)
        if (t->SgDados->item(r, 1)->text() == QLatin1String("L1"))
            t->SgDadosMouseUp(r);
    const auto bills = zv::teste::previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("duplicatas-longas.png"));
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->quantidadePaginas(), 1);
    EXPECT_EQ(zv::teste::textosCortados(*bills), QStringList());
    EXPECT_EQ(zv::teste::textosSobrepostos(*bills), QStringList());
    int observacoes = 0;
    for (const zv::rel::ItemPagina& it : bills->paginas[0].itens)
        if (it.nome == QLatin1String("QRDBObs") && !it.texto.isEmpty()) {
            ++observacoes;
            EXPECT_LE(zv::rel::alturaTextoQuebrado(it.fonte, it.ret.width(), it.alinhamento, it.texto), it.ret.height());
        }
    EXPECT_EQ(observacoes, 1);
}

// A code typed into the code list and left: a listed debtor's code chooses that debtor; a debtor
// registered after the screen opened (on file but in neither list) leaves no debtor chosen, the
// list and the panel empty; a code of nobody, of a non-debtor or no number changes nothing.
// Leaving the name list brings the code list back to the chosen name.
TEST_F(DuplicatasTeste, TelaCodigoDigitado)
{
    auto* t = abre<TFrmDuplicata>("MiDuplicata", 48, "0");
    ASSERT_NE(t, nullptr);
    // EVA, with an address, registered while the screen is open.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir) VALUES (14, 'EVA', 'C', 'F')"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (14, '55566677788')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, nrNumero, dsBairro) VALUES (14, 'RUA E', '5', 'BOSQUE')"));

    struct Caso {
        const char* codigo;
        const char* nome;      // the name list's text after leaving the code list
        const char* listados;
        const char* razao;     // the panel's legal name
        const char* bairro;
        QList<int> figuras;    // the grid's mark pictures
    };
    const Caso casos[] = {
        {"11", "BETA", "Listados--> 0", "Razão............: BETA COMÉRCIO LTDA", "Bairro.............:  VILA", {-1}},
        {" 14 ", "", "Listados--> ", "Razão............: ", "Bairro.............:", {-1}},
        {"12", "ANA", "Listados--> 3", "Razão............: ", "Bairro.............:  CENTRO", {0, 1, 1, -1}},
        {"999", "ANA", "Listados--> 3", "Razão............: ", "Bairro.............:  CENTRO", {0, 1, 1, -1}},
        {"1x", "ANA", "Listados--> 3", "Razão............: ", "Bairro.............:  CENTRO", {0, 1, 1, -1}},
        {"   ", "ANA", "Listados--> 3", "Razão............: ", "Bairro.............:  CENTRO", {0, 1, 1, -1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // ANA chosen, her first row marked.
        t->CbxDevedor->setCurrentIndex(0);
        t->CbxDevedorChange();
        t->SgDadosMouseUp(0);
        t->CBCodigoCli->setFocus();
        t->CBCodigoCli->setEditText(QString::fromLatin1(c.codigo));
        sai(t->CBCodigoCli, t->EdtLancamento);
        EXPECT_EQ(t->CbxDevedor->currentText(), QString::fromLatin1(c.nome));
        EXPECT_EQ(t->LblListados->text(), QString::fromUtf8(c.listados));
        EXPECT_EQ(t->LblRazao->text(), QString::fromUtf8(c.razao));
        EXPECT_EQ(t->LblBairro->text(), QString::fromUtf8(c.bairro));
        EXPECT_EQ(figuras(t), c.figuras);
    }
    // After the code of EVA no debtor is chosen: the search asks for one.
    t->CBCodigoCli->setEditText(QStringLiteral("14"));
    t->CBCodigoCliExit();
    t->spdbtnPesquisar->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o sacado!"));
    EXPECT_EQ(t->LblEndereco->text(), QStringLiteral("Endereço.......: "));
    EXPECT_EQ(t->LblCPF->text(), QStringLiteral("CPF / CNPJ....: "));
    EXPECT_EQ(t->LblRG->text(), QStringLiteral("RG / I.E..........:"));

    t->CbxDevedor->setCurrentIndex(1);
    t->CbxDevedorChange();
    t->CBCodigoCli->setEditText(QStringLiteral("999"));
    sai(t->CbxDevedor, t->EdtLancamento);
    EXPECT_EQ(t->CBCodigoCli->currentText(), QStringLiteral("11"));
    EXPECT_EQ(t->CBCodigoCli->currentIndex(), 1);
}

// A code typed and confirmed with either Enter key does as leaving the box: the code of a debtor
// the lists lack leaves no debtor chosen, the panel and the list emptied, and joins no list.
TEST_F(DuplicatasTeste, CodigoDigitadoComEnter)
{
    auto* t = abre<TFrmDuplicata>("MiDuplicata", 48, "0");
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir) VALUES (14, 'EVA', 'C', 'F')"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (14, '55566677788')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, nrNumero, dsBairro) VALUES (14, 'RUA E', '5', 'BOSQUE')"));
    t->window()->show();
    t->window()->activateWindow();
    for (const auto& [tecla, modificador] : {std::pair{Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Return, Qt::NoModifier}}) {
        SCOPED_TRACE(tecla);
        t->CbxDevedor->setCurrentIndex(0);
        t->CbxDevedorChange();
        t->SgDadosMouseUp(0);
        t->CBCodigoCli->setFocus();
        zv::teste::processa();
        t->CBCodigoCli->lineEdit()->selectAll();
        zv::teste::digita(t->CBCodigoCli->lineEdit(), QStringLiteral("14"));
        zv::teste::tecla(t->CBCodigoCli->lineEdit(), tecla, modificador);
        EXPECT_EQ(t->CbxDevedor->currentIndex(), -1);
        EXPECT_EQ(t->CBCodigoCli->count(), 2);
        EXPECT_EQ(t->LblBairro->text(), QStringLiteral("Bairro.............:"));
        EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> "));
        EXPECT_EQ(figuras(t), QList<int>{-1});
    }
}

} // namespace
