#include "TesteRecibos.h"
#include "NomeadosTeste.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "payables/recibos/ImpRecibo.h"
#include "platform/text/Win1252.h"

#include <QAction>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class TelaRecibo : public TesteRecibos {
protected:
    void SetUp() override
    {
        TesteRecibos::SetUp();
        pessoa(20, u("FORNECEDOR X"), true, u("12345678901"));
        pessoa(21, u("CLIENTE Y"), false, u("11222333000144"), u("CLIENTE Y COMERCIO LTDA"));
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {1});
    }
    TfrmRecibo* abre()
    {
        auto* t = abreItem<TfrmRecibo>("MiRecibo", 412, u("V"));
        if (t) {
            if (QWidget* janela = t->parentWidget())
                janela->resize(640, 390);
            processa();
        }
        return t;
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        processa();
    }
    std::shared_ptr<zv::rel::ModeloPaginas> imprime(TfrmRecibo* t, const QString& foto)
    {
        return previa([&] { t->btnImprimir->click(); }, foto);
    }
    // Reprint mode with a number typed and the edit left.
    static void reimpressao(TfrmRecibo* t, int nr)
    {
        t->RadioGroup1->setItemIndex(1);
        t->RadioGroup1Click();
        t->Edtimpressao->setText(QString::number(nr));
        t->AtualizaCampos();
        processa();
    }
};

// The amount typed as a person types it (keys, Tab, then "Imprimir"): amounts of ten digits are
// shown, stored and printed with every cent; a malformed amount is refused naming its box and no
// receipt is stored.
TEST_F(TelaRecibo, ValorDigitadoInteiroOuRecusado)
{
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);
    escolhe(t->CbxNome, u("CLIENTE Y | 21"));
    t->MemoReferente->setPlainText(u("Aluguel de sala"));
    const QString recusa = u("\"250,,00\" não é um valor válido no campo \"Valor R$\". Digite o valor com vírgula nos "
                             "centavos, por exemplo 1.234,56.");
    const struct {
        const char* digitado;
        const char* mostrado;
        bool recusado;
    } casos[] = {{"1234567890,12", "1.234.567.890,12", false},
                 {"999999999,99", "999.999.999,99", false},
                 {"250,,00", "250,,00", true},
                 {"1.234,5", "1.234,50", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpa();
        const int antes = um(u("SELECT COUNT(*) FROM Recibo")).toInt();
        // Back at the screen after the preview of the last one.
        QApplication::setActiveWindow(t->window());
        t->EdtValor->setFocus(Qt::TabFocusReason);
        t->EdtValor->selectAll();
        digita(t->EdtValor, u(c.digitado));
        tecla(t->EdtValor, Qt::Key_Tab);
        processa();
        EXPECT_EQ(t->EdtValor->text(), u(c.mostrado));
        if (c.recusado) {
            EXPECT_EQ(mensagens().ultimo(), recusa);
            EXPECT_EQ(QApplication::focusWidget(), t->EdtValor);
            t->btnImprimir->click();
            EXPECT_EQ(mensagens().ultimo(), recusa);
            EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), antes);
            continue;
        }
        mensagens().responde({true});
        const auto m = imprime(t, {});
        ASSERT_TRUE(m) << mensagens().textos().join(u("; ")).toStdString();
        EXPECT_EQ(m->textosDe(u("QRLblValor")), QStringList{u("R$ ") + u(c.mostrado)});
        EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Recibo ORDER BY nrRecibo DESC LIMIT 1"))),
                  zv::Currency::deTexto(u(c.mostrado)));
    }
}

// The screen from its menu item: issue mode with the store as signer and today's date; a free
// receipt for CLIENTE Y is stored, previewed with the legal name and the reference, and logged.
TEST_F(TelaRecibo, EmissaoPeloMenu)
{
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowTitle(), u("Impressão de Recibo"));
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(t->rgModelo->ItemIndex(), 0);
    EXPECT_FALSE(t->Edtimpressao->isEnabled());
    EXPECT_TRUE(t->CheckBox1->isHidden());
    EXPECT_TRUE(t->GbDados->isEnabled());
    EXPECT_EQ(t->CbxAssinante->currentText(), u("LOJA MODELO LTDA"));
    EXPECT_EQ(t->dtData->date(), QDate(2024, 4, 2));
    EXPECT_EQ(t->EdtValor->text(), u("0,00"));
    EXPECT_GE(t->CbxNome->findText(u("CLIENTE Y | 21")), 0);
    foto(t->window(), u("recibo_tela_emissao.png"));

    // F1 ("Ajuda...") opens help topic 67.
    int topico = -1;
    const int chave = TFrmMdCadastro::ajudas().registra([&](int contexto) { topico = contexto; });
    auto* ajuda = t->findChild<QAction*>(u("Ajuda1"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->text(), u("Ajuda..."));
    EXPECT_EQ(ajuda->shortcut(), QKeySequence(Qt::Key_F1));
    ajuda->trigger();
    TFrmMdCadastro::ajudas().remove(chave);
    EXPECT_EQ(topico, 67);

    // No customer: refused.
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), u("Selecione o cliente!"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), 0);

    escolhe(t->CbxNome, u("CLIENTE Y | 21"));
    t->MemoReferente->setPlainText(u("Aluguel de sala"));
    t->EdtValor->setText(u("-5"));
    t->EdtValorExit();
    EXPECT_EQ(t->EdtValor->text(), u("0,00"));
    t->EdtValor->setText(u("1250,5"));
    t->EdtValorExit();
    EXPECT_EQ(t->EdtValor->text(), u("1.250,50"));
    mensagens().responde({true});
    const auto m = imprime(t, u("recibo_emissao_previa.png"));
    ASSERT_TRUE(m) << mensagens().textos().join(u("; ")).toStdString();
    fotoPagina(*m, 0, u("recibo_emissao_pagina.png"));
    const int nr = um(u("SELECT MAX(nrRecibo) FROM Recibo")).toInt();
    EXPECT_EQ(m->textosDe(u("QRLblNr")), QStringList{u("Recibo nº. ") + QString::number(nr)});
    EXPECT_EQ(m->textosDe(u("QRETexto")).join(u(" ")),
              u("Recebi(emos) de(a) CLIENTE Y COMERCIO LTDA, a importância líquida acima discriminada. Correspondente à "
                "Aluguel de sala. Para clareza firmo o presente."));
    EXPECT_EQ(m->textosDe(u("QRLblValor")), QStringList{u("R$ 1.250,50")});
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("LOJA MODELO LTDA")});
    EXPECT_EQ(m->textosDe(u("QRlblData")), QStringList{u("02/04/2024 10:30:00")});
    EXPECT_DOUBLE_EQ(m->tamanho.height(), 140);
    EXPECT_EQ(coluna(u("SELECT CAST(cdPessoa AS VARCHAR(5)) || ' ' || CAST(cdPessoa_1 AS VARCHAR(5)) || ' ' || dsObs FROM Recibo")),
              QStringList{u("21 1 Aluguel de sala")});
    EXPECT_EQ(eventos(), QStringList{u("Impressão de recibo, Cliente: CLIENTE Y | 21 Referente à Aluguel de sala||25|7")});
}

// The signer chosen among the persons shows his document and address; a typed customer without a
// code prints a receipt without number and stores nothing.
TEST_F(TelaRecibo, AssinanteEClienteDigitado)
{
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);
    escolhe(t->CbxAssinante, u("FORNECEDOR X | 20"));
    EXPECT_EQ(t->documentoAssinante(), u("CPF: 123.456.789-01"));
    EXPECT_EQ(t->enderecoAssinante(), u("RUA B - CENTRO - ARACAJU - SE - 49000000"));
    t->CbxNome->setEditText(u("MARIA AVULSA"));
    t->EdtValor->setText(u("10"));
    t->EdtValorExit();
    mensagens().responde({false});
    const auto m = imprime(t, QString());
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->tamanho.height(), 279);
    EXPECT_TRUE(m->textosDe(u("QRLblNr")).join(QString()).isEmpty());
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("FORNECEDOR X")});
    EXPECT_EQ(m->textosDe(u("QRLblCGCAssinante")), QStringList{u("CPF: 123.456.789-01")});
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), 0);
    EXPECT_EQ(eventos().size(), 1);
}

// A registered customer's whole name typed (in any case), not picked from the matches, then Tab:
// the receipt is his, numbered and stored, and the log names him.
TEST_F(TelaRecibo, NomeDeClienteDigitadoEOCliente)
{
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);
    digitaSobre(t->CbxNome, u("cliente y"));
    t->CbxNome->completer()->popup()->hide();
    tecla(t->CbxNome, Qt::Key_Tab);
    t->EdtValor->setText(u("10"));
    t->EdtValorExit();
    mensagens().responde({false});
    const auto m = imprime(t, QString());
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->textosDe(u("QRLblNr")).join(QString()).isEmpty());
    EXPECT_EQ(coluna(u("SELECT CAST(cdPessoa AS VARCHAR(5)) FROM Recibo")), QStringList{u("21")});
    EXPECT_EQ(eventos().last(), u("Impressão de recibo, Cliente: CLIENTE Y | 21 Referente à ||25|7"));
}

// A name typed beside a person's code is not that person's name: the receipt stored for FORNECEDOR X
// names him, and its signer is named as the person whose document and address it shows; a code that
// finds no person is refused before anything is stored or printed.
TEST_F(TelaRecibo, NomeDigitadoAoLadoDoCodigo)
{
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);
    escolhe(t->CbxAssinante, u("FORNECEDOR X | 20"));
    digitaSobre(t->CbxAssinante, u("ALGUEM | 20"));
    escolhe(t->CbxNome, u("FORNECEDOR X | 20"));
    digitaSobre(t->CbxNome, u("NINGUEM | 99"));
    t->EdtValor->setText(u("10"));
    t->EdtValorExit();
    EXPECT_FALSE(imprime(t, QString()));
    EXPECT_EQ(mensagens().ultimo(), u("Selecione o cliente!"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Recibo")).toInt(), 0);

    digitaSobre(t->CbxNome, u("OUTRA PESSOA | 20"));
    mensagens().responde({true});
    const auto m = imprime(t, QString());
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->textosDe(u("QRETexto")).join(u(" ")).startsWith(u("Recebi(emos) de(a) FORNECEDOR X,")))
        << m->textosDe(u("QRETexto")).join(u(" ")).toStdString();
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("FORNECEDOR X")});
    EXPECT_EQ(m->textosDe(u("QRLblCGCAssinante")), QStringList{u("CPF: 123.456.789-01")});
    for (const char* digitado : {"OUTRA PESSOA", "ALGUEM"})
        EXPECT_FALSE(m->textos().join(u("|")).contains(u(digitado))) << digitado;
    EXPECT_EQ(coluna(u("SELECT CAST(cdPessoa AS VARCHAR(5)) FROM Recibo")), QStringList{u("20")});
    // The event names him too, not the text typed over him.
    EXPECT_EQ(eventos().last(), u("Impressão de recibo, Cliente: FORNECEDOR X | 20 Referente à ||25|7"));
}

// Reprint of an expense receipt: loaded when the number is left, the creditor signs, the store pays,
// "Reimpressão" shows and the balance counts the creditor's payables only (30,00, not the 500,00 he
// owes); unticked, the balance is not printed. The 40-column reprint prints the means and the item.
TEST_F(TelaRecibo, ReimpressaoDeDespesa)
{
    emAberto(u("0900"), 20, true, "30,00");
    emAberto(u("0901"), 20, false, "500,00");
    const int nr = lancamento(u("0001"), 20, false, {{"Dinheiro", "100,00"}, {"Cartão", "50,00"}}, u("Conta de luz"));
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);

    // Empty and unknown numbers.
    t->RadioGroup1->setItemIndex(1);
    t->RadioGroup1Click();
    EXPECT_TRUE(t->Edtimpressao->isEnabled());
    EXPECT_FALSE(t->GbDados->isEnabled());
    EXPECT_FALSE(t->CheckBox1->isHidden());
    t->btnImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), u("Digite o número do recibo!"));
    reimpressao(t, 999);
    EXPECT_EQ(t->EdtValor->text(), u("0,00"));
    EXPECT_FALSE(imprime(t, QString()));
    EXPECT_EQ(mensagens().ultimo(), u("Nenhum recibo foi encontrado com esse número!"));

    reimpressao(t, nr);
    EXPECT_EQ(t->EdtValor->text(), u("150,00"));
    EXPECT_EQ(t->CbxNome->currentText(), u("FORNECEDOR X|20"));
    EXPECT_EQ(t->CbxAssinante->currentText(), u("LOJA MODELO LTDA"));
    EXPECT_EQ(t->dtData->date(), QDate(2024, 3, 31));
    foto(t->window(), u("recibo_tela_reimpressao.png"));
    mensagens().responde({true});
    auto m = imprime(t, u("recibo_reimpressao_previa.png"));
    ASSERT_TRUE(m);
    fotoPagina(*m, 0, u("recibo_reimpressao_pagina.png"));
    EXPECT_EQ(m->textosDe(u("QrlReimpressao")), QStringList{u("Reimpressão")});
    EXPECT_EQ(m->textosDe(u("QRLblNr")), QStringList{u("Nº ") + QString::number(nr)});
    EXPECT_EQ(m->textosDe(u("QRETexto")).join(u(" ")),
              u("Recebi(emos) de(a) LOJA MODELO LTDA a importância líquida acima discriminada. Para clareza firmo o presente."));
    EXPECT_EQ(m->textosDe(u("QRLblAssinante")), QStringList{u("FORNECEDOR X")});
    EXPECT_EQ(m->textosDe(u("QRLblCGCAssinante")), QStringList{u("CPF: 123.456.789-01")});
    EXPECT_EQ(m->textosDe(u("QrlForma")), QStringList{u("Forma de Pagamento:  Dinheiro: R$ 100,00 Cartão: R$ 50,00")});
    EXPECT_EQ(m->textosDe(u("QrlRestante")), QStringList{u("Saldo devedor atual: R$ 30,00")});
    EXPECT_EQ(m->textosDe(u("QRlblData")), QStringList{u("31/03/2024")});
    EXPECT_EQ(m->textosDe(u("dsLancamento")), QStringList{u("0001")});
    EXPECT_EQ(eventos().last(), u("Reimpressão de recibo, Cliente: FORNECEDOR X|20 Referente à |") + QString::number(nr) + u("|25|7"));

    t->CheckBox1->setChecked(false);
    mensagens().responde({true});
    m = imprime(t, QString());
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->textosDe(u("QrlRestante")).isEmpty());

    // 40 columns on the counter printer.
    const QString recebido = impressoraDeTeste();
    t->rgModelo->setItemIndex(1);
    t->btnImprimir->click();
    QFile f(recebido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString impresso = zv::win1252::decodifica(f.readAll());
    for (const char* linha : {"Recebi(emos) de(a) LOJA MODELO LTDA a importânc", "Dinheiro: R$ 100,00", "Cartão: R$ 50,00",
                              "Obs: Conta de luz", "0001        31/03/2024 0001         150,00"})
        EXPECT_TRUE(impresso.contains(u(linha))) << linha << "\n" << impresso.toStdString();
}

// A free receipt on the counter printer: the words, the sentence and the cash line; only an
// installation listed in [RECIBO] SegundaVia is offered a second copy.
TEST_F(TelaRecibo, Emissao40ColunasESegundaVia)
{
    const QString recebido = impressoraDeTeste();
    TfrmRecibo* t = abre();
    ASSERT_TRUE(t);
    t->rgModelo->setItemIndex(1);
    escolhe(t->CbxNome, u("FORNECEDOR X | 20"));
    t->EdtValor->setText(u("10"));
    t->EdtValorExit();
    t->btnImprimir->click();
    EXPECT_FALSE(mensagens().contem(u("Deseja imprimir uma segunda via do recibo?")));
    QFile f(recebido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString impresso = zv::win1252::decodifica(f.readAll());
    f.close();
    const QString nr = um(u("SELECT MAX(nrRecibo) FROM Recibo")).toString();
    for (const QString& linha : {u("RECIBO      n:  ") + nr + u("      Emissão: 31/03/2024"), u("DEZ REAIS"),
                                 u("Recebi(emos) de(a) FORNECEDOR X, a importância \r\nlíquida acima discriminada. Para clareza firmo \r\no presente."),
                                 u("       Dinheiro.........: 10,00")})
        EXPECT_TRUE(impresso.contains(linha)) << linha.toStdString() << "\n" << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(u("LANCAMENTO")));
    EXPECT_EQ(eventos().size(), 1);

    zv::configuracao::gravaColunas(db(), {{u("campo_19"), u("LOJAX")}});
    GravaIniQuillon(u("RECIBO"), u("SegundaVia"), u("LOJAX"));
    mensagens().responde({false});
    t->btnImprimir->click();
    GravaIniQuillon(u("RECIBO"), u("SegundaVia"), QString());
    EXPECT_TRUE(mensagens().contem(u("Deseja imprimir uma segunda via do recibo?")));
}

} // namespace
