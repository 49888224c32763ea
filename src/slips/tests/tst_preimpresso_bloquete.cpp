// Pre-printed slips: the screen from its menu item, the customer and the instalments it lists,
// the ten-document limit, and the print: observations and log committed before the form prints,
// an empty document number leaving the observations alone, a failed write printing nothing, and
// the fields placed where each bank's form expects them.
#include "TesteBoletos.h"
#include "TesteCadastroMenu.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "PreviaRelatorio.h"
#include "slips/RegistroBoletos.h"
#include "slips/preimpresso/AguardaEnvio.h"
#include "slips/preimpresso/ImpBloquete.h"
#include "slips/preimpresso/RelBloquetes.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"

#include <QApplication>
#include <functional>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

namespace {

// The tests share one set of rows: customer 10 with eleven open receivable instalments (L1-1 to
// L1-11) and customer 20 with one due in 3 days and one in 90, fifteen Parcela rows counting the
// paid one and the payable. Row numbers, totals and document names in the tests rest on these
// rows, so a change in SetUp moves the expected values. Nothing reaches a printer: a replaced
// print function keeps the page model for the tests to read.
class PreImpresso : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        for (const char* item : {"miBloquete", "MiBoleto", "MiBoletos2", "MiBoletos3"})
            registraTela(QString::fromLatin1(item), {});
        zv::boletos::registraTelas();
        // The print event expected in the log ends in this user code, as in "||14|7".
        EstadoLogin().cdUsuario = QStringLiteral("7");
        // Must be set before the screen opens: its first message line is expected to read "COBRAR
        // JUROS POR DIA DE 0,33%".
        EstadoLogin().nrJurosDia = 0.33;
        p->show();
        // Qt delivers focus changes only within the active window, and the screen loads a
        // customer's list when a field is left. Without an active window escolhe() would choose a
        // name and the list might never load.
        QApplication::setActiveWindow(p);
        processa();
        // Stands in for the print step: it builds the pages and counts the call, so a test can
        // tell "not printed" (0) from "printed once" (1). The function replaced is kept, because
        // TearDown has to put it back.
        m_anterior = TFrmImpBloquete::trocaImpressao([this](zv::rel::Relatorio& r, QWidget*) {
            impresso = r.monta();
            ++impressoes;
            return true;
        });
        // Type 1 with status C is the receivable kind the screen lists; type 2 with status D is
        // the payable kind it leaves out.
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (1, 'VENDAS', 'C')"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus) VALUES (2, 'COMPRAS', 'D')"));
        pessoa(10, "ANA SOUZA", "F", "12345678901");
        pessoa(20, "MERCADO BOM", "J", "12345678000199", "MERCADO BOM PRECO LTDA");
        lancto("L1", 10, 1);
        // Instalment i is worth 10 x i and falls due i days after `hoje`, so a row's index gives
        // its figures: index 2 is L1-3, worth 30,00 and due in 3 days.
        for (int i = 1; i <= 12; ++i)
            parcela("L1", 10, QStringLiteral("L1-%1").arg(i), i, QStringLiteral("%1").arg(10 * i), hoje.addDays(i));
        // Left out: paid, a payable, another customer, due outside the period.
        sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = vlValor WHERE dsDocumento = 'L1-12'"));
        // The payable belongs to customer 10 as well and falls due tomorrow, so nothing but its
        // launch type can keep it off that customer's list.
        lancto("P1", 10, 2);
        parcela("P1", 10, QStringLiteral("P1-1"), 1, QStringLiteral("99"), hoje.addDays(1));
        // The tests list up to 30 days ahead: M1-1, due in 3 days, is inside the period and M1-2,
        // due in 90, is outside it.
        lancto("M1", 20, 1);
        parcela("M1", 20, QStringLiteral("M1-1"), 1, QStringLiteral("75,5"), hoje.addDays(3));
        parcela("M1", 20, QStringLiteral("M1-2"), 2, QStringLiteral("80"), hoje.addDays(90));
    }
    void TearDown() override
    {
        // The replacement holds this fixture's address, so it must not outlive the test; a later
        // print would write into a destroyed object.
        TFrmImpBloquete::trocaImpressao(m_anterior);
        TesteCadastroMenu::TearDown();
    }
    // Stores a customer with the rows the slip reads: the person, the customer mark, the document
    // by type and one address. The person goes in first because the other rows carry its code.
    // `razao` matters only for type "J"; any other type is stored as an individual and ignores it.
    void pessoa(int cd, const char* nome, const char* tipo, const char* documento, const char* razao = "")
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:CD, :NOME, 'C', :TIPO, 'S')"),
            {{"CD", cd}, {"NOME", QString::fromLatin1(nome)}, {"TIPO", QString::fromLatin1(tipo)}});
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (:CD)"), {{"CD", cd}});
        if (QLatin1String(tipo) == QLatin1String("J"))
            sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao) VALUES (:CD, :DOC, :RAZAO)"),
                {{"CD", cd}, {"DOC", QString::fromLatin1(documento)}, {"RAZAO", QString::fromLatin1(razao)}});
        else
            sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade) VALUES (:CD, :DOC, '123')"),
                {{"CD", cd}, {"DOC", QString::fromLatin1(documento)}});
        // The address code repeats the person's code, which gives each customer one address of
        // their own. Its parts are the ones looked for on the printed page.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsBairro, dsCidade, "
                           "dsUf, dsCep) VALUES (:CD, :CD, 'RUA A', '10', 'CASA 2', 'CENTRO', 'ARACAJU', 'SE', '49000123')"),
            {{"CD", cd}});
    }
    // `tipo` is one of the two TpLancto rows from SetUp and decides whether the launch's
    // instalments can be listed. The launch is issued on `hoje`, which the search by issue date
    // depends on.
    void lancto(const char* numero, int cd, int tipo)
    {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, vlAcrescimo, vlDesconto) "
                           "VALUES (:L, :CD, 'E', :TIPO, :EMISSAO, 0, 0)"),
            {{"L", QString::fromLatin1(numero)}, {"CD", cd}, {"TIPO", tipo}, {"EMISSAO", hoje}});
    }
    // Adds an unpaid instalment (amortized 0) with the observation 'OBS ANTIGA', the marker that
    // later shows whether a print touched the row. `valor` is text with a decimal comma, such as
    // "75,5". The launch must be stored first, since the row refers to its number.
    void parcela(const char* numero, int cd, const QString& doc, int nr, const QString& valor, const QDate& venc)
    {
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAcrescimo, "
                           "vlDesconto, vlAmortizado, dtVencimento, dsObservacao) VALUES (:L, :CD, 'E', :DOC, :NR, :VALOR, 0, 0, 0, "
                           ":VENC, 'OBS ANTIGA')"),
            {{"L", QString::fromLatin1(numero)}, {"CD", cd}, {"DOC", doc}, {"NR", nr},
             {"VALOR", zv::Currency::deTexto(valor).paraVariant()}, {"VENC", venc}});
    }
    // Goes through the menu item instead of building the window directly, so the registration of
    // the screen is tested too. The result may be null; the tests assert it before use.
    TFrmImpBloquete* abreTela()
    {
        // The item is hidden at design; an installation that uses pre-printed forms shows it.
        if (QAction* a = item(QStringLiteral("miBloquete"))) {
            a->setVisible(true);
            AtualizaItemMenu(a);
        }
        auto* t = abreItem<TFrmImpBloquete>("miBloquete", 849, QStringLiteral("V"));
        processa();
        return t;
    }
    // Chooses the customer and leaves the name, as the user does; the period runs to `ate`.
    static void escolhe(TFrmImpBloquete* t, const QString& nome, const QDate& ate)
    {
        // The final date is set before the customer, so the list loaded on leaving the name
        // already covers the wanted period.
        t->DTFinal->setDate(ate);
        // The name must hold the focus first, otherwise moving to the document field would not
        // count as leaving it. Events are run after each move so that the screen handles them
        // before the next step.
        t->CBnmCliente->setFocus();
        processa();
        t->CBnmCliente->setCurrentIndex(t->CBnmCliente->findText(nome));
        t->EdtDoc->setFocus();
        processa();
    }
    // Text of one grid column from top to bottom. Each cell must have an item, because
    // QTableWidget returns null for a cell that was never filled.
    static QStringList coluna(QTableWidget* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, c)->text();
        return r;
    }
    // Searches the first page only. A field that is not on the page gives "<ausente>", so a
    // missing field cannot pass for one that is there with empty text, as QRLblNf4 is.
    static QString texto(const zv::rel::ModeloPaginas& m, const QString& nome)
    {
        for (const auto& item : m.paginas.at(0).itens)
            if (item.nome == nome)
                return item.texto;
        return QStringLiteral("<ausente>");
    }
    // Returns a pointer into the model itself, valid only while the model lives and its items do
    // not change. Null means the field was not placed on the first page, which is how hidden
    // fields are tested.
    static const zv::rel::ItemPagina* elemento(const zv::rel::ModeloPaginas& m, const QString& nome)
    {
        for (const auto& i : m.paginas.at(0).itens)
            if (i.nome == nome)
                return &i;
        return nullptr;
    }

    // Fixed, so the due dates and the dates expected on the page do not depend on the day the
    // tests run.
    const QDate hoje = QDate(2026, 3, 16);
    // Model of the last print. It stays null until something prints, so tests check `impressoes`
    // before they dereference it.
    std::shared_ptr<zv::rel::ModeloPaginas> impresso;
    int impressoes = 0;
    TFrmImpBloquete::Impressao m_anterior;
};

TEST_F(PreImpresso, AbreDoMenuComOsPadroesEListaAsParcelasAbertasDoCliente)
{
    TFrmImpBloquete* t = abreTela();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Impressão de Boletos"));
    EXPECT_EQ(t->EdtMens0->text(), QStringLiteral("APÓS O VENCIMENTO COBRAR JUROS POR DIA DE 0,33%"));
    EXPECT_EQ(t->EdtMens->text(), QStringLiteral("APÓS 5 DIAS DE ATRASO SUJEITO A PROTESTO"));
    EXPECT_EQ(t->EdtLocPgto->text(), QStringLiteral("QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_FALSE(t->EdtLocPgto->isEnabled());
    EXPECT_EQ(t->RGBanco->itemAtual(), QStringLiteral("Banese"));
    // Both customers from SetUp are offered, but none is chosen until the user picks one.
    EXPECT_EQ(t->CBnmCliente->count(), 2);
    EXPECT_EQ(t->CBnmCliente->currentIndex(), -1);

    // The company comes first and the individual second, so the second choice also shows that the
    // razão social of the first is cleared from the label.
    escolhe(t, QStringLiteral("MERCADO BOM"), hoje.addDays(30));
    EXPECT_EQ(t->CBCdCliente->text(), QStringLiteral("20"));
    EXPECT_EQ(t->LblRazao->text(), QStringLiteral("Razão: MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("12.345.678/0001-99"));
    EXPECT_EQ(coluna(t->SGConsulta, 2), QStringList{QStringLiteral("M1-1")});
    // Listing alone already proposes a due date, here that of the only instalment listed.
    EXPECT_EQ(t->DTVenc->date(), hoje.addDays(3));

    escolhe(t, QStringLiteral("ANA SOUZA"), hoje.addDays(30));
    EXPECT_EQ(t->LblRazao->text(), QStringLiteral("Razão: "));
    EXPECT_EQ(t->MskCgc->text(), QStringLiteral("123.456.789-01"));
    // Twelve L1 instalments less the paid L1-12, with P1-1 left out as a payable, make eleven
    // rows, all unmarked.
    ASSERT_EQ(t->SGConsulta->rowCount(), 11);
    EXPECT_EQ(coluna(t->SGConsulta, 0), QStringList(11, QStringLiteral("N")));
    EXPECT_EQ(t->SGConsulta->item(2, 9)->text(), QStringLiteral("30,00"));
    EXPECT_EQ(t->SGConsulta->item(0, 10)->text(), QStringLiteral("OBS ANTIGA"));
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("0"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("0,00"));

    // By issue date the launch (issued today) falls outside a period that starts tomorrow.
    t->RadioGroup1->setItemIndex(1);
    // The handler is called right after the index is set, in place of the user's click; the two
    // RGBancoClick() calls below do the same.
    t->RadioGroup1Click();
    EXPECT_EQ(t->LblPeriodo->text(), QStringLiteral("Emissão ---->"));
    t->DTInicial->setDate(hoje.addDays(1));
    // The date has to gain and then lose the focus for the screen to list again with the new
    // period.
    t->DTInicial->setFocus();
    processa();
    t->EdtDoc->setFocus();
    processa();
    EXPECT_EQ(t->SGConsulta->rowCount(), 0);

    // "Brasil" locks the place of payment, any other form opens it.
    t->RGBanco->setItemIndex(0);
    t->RGBancoClick();
    EXPECT_FALSE(t->EdtLocPgto->isEnabled());
    t->RGBanco->setItemIndex(5);
    t->RGBancoClick();
    EXPECT_TRUE(t->EdtLocPgto->isEnabled());
    foto(t, QStringLiteral("preimpresso_tela.png"));
}

TEST_F(PreImpresso, MarcaAteDezDocumentos)
{
    TFrmImpBloquete* t = abreTela();
    ASSERT_NE(t, nullptr);
    escolhe(t, QStringLiteral("ANA SOUZA"), hoje.addDays(30));
    // Marks indexes 0 to 9, that is L1-1 to L1-10: 10 + 20 + ... + 100 = 550,00. That leaves
    // exactly one open row, index 10, to go over the limit with.
    for (int i = 0; i < 10; ++i)
        t->SGConsultaDblClick(i);
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("10"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("550,00"));
    foto(t, QStringLiteral("preimpresso_marcadas.png"));
    // The slip takes the due date of L1-10, the last row marked and also the latest of the ten.
    EXPECT_EQ(t->DTVenc->date(), hoje.addDays(10));
    EXPECT_TRUE(mensagens().textos().isEmpty());
    // The eleventh mark is refused with a message, and neither the row nor the count changes.
    t->SGConsultaDblClick(10);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Verifique a quantidade de documentos"));
    EXPECT_EQ(t->SGConsulta->item(10, 0)->text(), QStringLiteral("N"));
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("10"));

    // A second double click unmarks the row: L1-2 is worth 20,00, so 550,00 falls to 530,00.
    t->SGConsultaDblClick(1);
    EXPECT_EQ(t->SGConsulta->item(1, 0)->text(), QStringLiteral("N"));
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("9"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("530,00"));
    // The user typed 0,00: unmarking only clears the mark.
    t->EdtValor->setText(QStringLiteral("0,00"));
    t->SGConsultaDblClick(0);
    EXPECT_EQ(t->SGConsulta->item(0, 0)->text(), QStringLiteral("N"));
    EXPECT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("9"));
}

// Three rows marked and no document number: the form refers to the three documents, the
// observations stay as they were, and the print is logged before the form goes out.
TEST_F(PreImpresso, SemNumeroDoDocumentoReferenciaOsDocumentosEMantemAsObservacoes)
{
    TFrmImpBloquete* t = abreTela();
    ASSERT_NE(t, nullptr);
    // With no customer chosen and nothing marked, the button only warns. The print count is
    // checked too, since the warning alone would not show that the print stopped.
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existe documentos selecionados para impressão!"));
    EXPECT_EQ(impressoes, 0);

    escolhe(t, QStringLiteral("ANA SOUZA"), hoje.addDays(30));
    // Alternate rows, L1-1, L1-3 and L1-5, so the page shows that the marked documents are used
    // and not simply the first three. They add up to 10 + 30 + 50 = 90,00, and the latest due date
    // is 5 days ahead.
    for (int i : {0, 2, 4})
        t->SGConsultaDblClick(i);
    clica(t->BtnMdImprimir);
    ASSERT_EQ(impressoes, 1);
    const zv::rel::ModeloPaginas& m = *impresso;
    ASSERT_EQ(m.quantidadePaginas(), 1);
    EXPECT_EQ(m.tamanho, QSizeF(210, 101)); // Banese
    EXPECT_EQ(texto(m, QStringLiteral("QRLblDOC")), QStringLiteral("Ref. Documentos"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLDoc")), QStringLiteral("A baixo"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLblNf1")), QStringLiteral("L1-1"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLblNf2")), QStringLiteral("L1-3"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLblNf3")), QStringLiteral("L1-5"));
    // The marked documents fill the cells in order from the first; a cell left over stays on the
    // page with empty text.
    EXPECT_EQ(texto(m, QStringLiteral("QRLblNf4")), QString());
    EXPECT_EQ(texto(m, QStringLiteral("QRLValor")), QStringLiteral("90,00"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLVencimento")), hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(texto(m, QStringLiteral("QRLNome")), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLEndereco")), QStringLiteral("RUA A,10"));
    // The field names do not match what they carry: QRLComplemento holds the postal code and the
    // state, while QRLBairro holds the complement, the district and the city.
    EXPECT_EQ(texto(m, QStringLiteral("QRLComplemento")), QStringLiteral("49.000-123  SE"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLBairro")), QStringLiteral("CASA 2  CENTRO  ARACAJU"));
    EXPECT_EQ(texto(m, QStringLiteral("QRLCPF")), QStringLiteral("123.456.789-01"));
    EXPECT_EQ(elemento(m, QStringLiteral("QRLLocalPgto")), nullptr); // hidden on every form but Nordeste / Unibanco
    fotoPagina(m, 0, QStringLiteral("preimpresso_folha.png"));

    // All fifteen instalments of SetUp, marked or not, still have the old observation.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'OBS ANTIGA'")).toInt(), 15);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Impressão de boleto bancario Pre-impresso||14|7")});
}

TEST_F(PreImpresso, NumeroDoDocumentoVaiParaAsObservacoesDasMarcadas)
{
    TFrmImpBloquete* t = abreTela();
    ASSERT_NE(t, nullptr);
    escolhe(t, QStringLiteral("MERCADO BOM"), hoje.addDays(30));
    t->SGConsultaDblClick(0);
    // A typed document number changes both results: it is printed in place of the reference to the
    // list, and it is written to the observation of the marked instalments.
    digita(t->EdtDoc, QStringLiteral("NF 77"));
    t->RGBanco->setItemIndex(5);
    t->RGBancoClick();
    clica(t->BtnMdImprimir);
    ASSERT_EQ(impressoes, 1);
    EXPECT_EQ(texto(*impresso, QStringLiteral("QRLDoc")), QStringLiteral("NF 77"));
    EXPECT_EQ(texto(*impresso, QStringLiteral("QRLblDOC")), QString());
    // A company is printed under its razão social, not under the shorter name chosen on the
    // screen.
    EXPECT_EQ(texto(*impresso, QStringLiteral("QRLNome")), QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(texto(*impresso, QStringLiteral("QRLEndereco")), QStringLiteral("RUA A"));
    EXPECT_EQ(texto(*impresso, QStringLiteral("QRLLocalPgto")), QStringLiteral("QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsObservacao FROM Parcela WHERE dsDocumento = 'M1-1'")).toString(), QStringLiteral("NF 77"));
    // M1-2 belongs to the same launch but was not listed or marked, so its observation must
    // survive; this catches an update made by launch instead of by instalment.
    EXPECT_EQ(um(QStringLiteral("SELECT dsObservacao FROM Parcela WHERE dsDocumento = 'M1-2'")).toString(),
              QStringLiteral("OBS ANTIGA"));
    // The grid lists again with the new observation.
    EXPECT_EQ(t->SGConsulta->item(0, 10)->text(), QStringLiteral("NF 77"));
}

// A write that fails keeps nothing and prints nothing.
TEST_F(PreImpresso, FalhaAoGravarNaoImprime)
{
    TFrmImpBloquete* t = abreTela();
    ASSERT_NE(t, nullptr);
    escolhe(t, QStringLiteral("ANA SOUZA"), hoje.addDays(30));
    t->SGConsultaDblClick(0);
    t->SGConsultaDblClick(1);
    digita(t->EdtDoc, QStringLiteral("NF 9"));
    // The refusal is placed on the log and not on Parcela. Observations and log entry have to
    // stand or fall together, so a log that cannot be written must also leave both marked rows
    // without 'NF 9'.
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão cancelada"));
    EXPECT_EQ(impressoes, 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'NF 9'")).toInt(), 0);
    EXPECT_TRUE(eventos().isEmpty());
}

// Each bank's form: its paper and the fields where the form expects them (pixels at 96 per inch
// from the margins of 5 mm left and 3 mm top).
TEST_F(PreImpresso, CamposNoLugarDoFormularioDeCadaBanco)
{
    struct Caso {
        // Index of the form in the bank group. The height is the paper's in millimetres, and the
        // remaining figures are pixels from the margins, top before left.
        int banco;
        double altura;
        int topoVencimento, esquerdaVencimento, topoValor, esquerdaValor, topoCpf, esquerdaCpf;
    };
    const Caso casos[] = {{0, 98, 14, 532, 85, 436, 249, 428}, {2, 98, 16, 532, 96, 436, 259, 428},
                          {4, 98, 11, 532, 82, 422, 246, 428}, {5, 101, 20, 522, 94, 430, 253, 370},
                          {6, 101, 42, 530, 120, 430, 282, 380}, {7, 102, 14, 636, 97, 448, 253, 428}};
    // At 96 pixels per inch and 25.4 mm per inch, 240 px are 63.5 mm; with the left margin of 5 mm
    // the cell QRLblNf7 starts at 68.5 mm.
    const auto mm = [](int px) { return px * 25.4 / 96.0; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        // The report is built straight from its data, without screen or database, so only the
        // layout is under test. A new report is made for each bank because the bank is part of
        // that data.
        TDadosBloquete d;
        d.banco = c.banco;
        d.localPagamento = QStringLiteral("PAGAVEL EM QUALQUER BANCO");
        d.vencimento = hoje;
        d.valor = QStringLiteral("10,00");
        d.cpfCnpj = QStringLiteral("123.456.789-01");
        TFrmRelBloquetes rel(d);
        const auto m = rel.relatorio().monta();
        ASSERT_EQ(m->quantidadePaginas(), 1);
        EXPECT_EQ(m->tamanho, QSizeF(210, c.altura));
        const auto* venc = elemento(*m, QStringLiteral("QRLVencimento"));
        const auto* valor = elemento(*m, QStringLiteral("QRLValor"));
        const auto* cpf = elemento(*m, QStringLiteral("QRLCPF"));
        ASSERT_TRUE(venc && valor && cpf);
        // For bank 0 the due date is expected at 3 + 14 x 25.4 / 96 = 6.70 mm from the top and 5 +
        // 532 x 25.4 / 96 = 145.76 mm from the left. The 0.01 mm tolerance only absorbs rounding,
        // so a shift of one pixel (0.26 mm) fails.
        EXPECT_NEAR(venc->ret.top(), 3 + mm(c.topoVencimento), 0.01);
        EXPECT_NEAR(venc->ret.left(), 5 + mm(c.esquerdaVencimento), 0.01);
        EXPECT_NEAR(valor->ret.top(), 3 + mm(c.topoValor), 0.01);
        EXPECT_NEAR(valor->ret.left(), 5 + mm(c.esquerdaValor), 0.01);
        EXPECT_NEAR(cpf->ret.top(), 3 + mm(c.topoCpf), 0.01);
        EXPECT_NEAR(cpf->ret.left(), 5 + mm(c.esquerdaCpf), 0.01);
        // A place of payment is supplied for each bank, so its absence from the page comes from
        // the form and not from missing data.
        EXPECT_EQ(elemento(*m, QStringLiteral("QRLLocalPgto")) != nullptr, c.banco == 5);
        // The cells keep their designed columns.
        EXPECT_NEAR(elemento(*m, QStringLiteral("QRLblNf7"))->ret.left(), 5 + mm(240), 0.01);
    }
}

// The wait window of a background e-mail: modeless, centred on the main window, its status changed
// by the caller and closed when the send ends.
TEST_F(PreImpresso, JanelaDeEsperaDoEnvio)
{
    auto* janela = new TFrmAguardaEnvio(p);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null when the window is destroyed, which lets the test see the deletion without
    // touching a dead pointer.
    QPointer<TFrmAguardaEnvio> guarda(janela);
    janela->show();
    processa();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Enviando Email"));
    EXPECT_FALSE(janela->isModal());
    EXPECT_EQ(janela->LblStatus->text(), QStringLiteral("Aguarde por favor..."));
    EXPECT_TRUE(janela->LblStatus->font().bold());
    EXPECT_FALSE(janela->windowFlags() & Qt::WindowCloseButtonHint);
    // Compares the centres of the two frames; up to 4 pixels across and down together are accepted
    // for rounding and window borders.
    EXPECT_LE((janela->frameGeometry().center() - p->frameGeometry().center()).manhattanLength(), 4);
    foto(janela, QStringLiteral("aguarda_envio.png"));
    janela->defineStatus(QStringLiteral("E-mail enviado."));
    EXPECT_EQ(janela->LblStatus->text(), QStringLiteral("E-mail enviado."));
    janela->close();
    // Deletion on close is deferred to the event loop, so the pointer is tested only after events
    // have run.
    processa();
    EXPECT_TRUE(guarda.isNull());
}

} // namespace

// The print of rows marked in a list another workstation changed before the click: refused naming
// the instalment and what happened to it, nothing written, no event, nothing printed.
TEST_F(PreImpresso, ListaQueOutraEstacaoMudouNaoGravaNemImprime)
{
    struct Caso {
        const char* passo; // the other workstation's step on L1-2
        // Runs on a connection of its own, so the change reaches the database without the open
        // screen knowing of it.
        std::function<void(const QSqlDatabase&)> outra;
        const char* motivo;
        // Null when the step deletes the row: there is no observation left to read, and both sides
        // of the comparison become an empty string.
        const char* observacao; // L1-2's observation afterwards
    };
    const Caso casos[] = {
        {"quitada",
         [](const QSqlDatabase& o) {
             zv::db::executa(o, QStringLiteral("UPDATE Parcela SET vlAmortizado = vlValor, dtPagamento = :d WHERE dsDocumento = 'L1-2'"),
                             {{"d", QDate(2026, 3, 16)}});
         },
         "foi baixada", "OBS ANTIGA"},
        {"observação",
         [](const QSqlDatabase& o) {
             zv::db::executa(o, QStringLiteral("UPDATE Parcela SET dsObservacao = 'NF 5' WHERE dsDocumento = 'L1-2'"));
         },
         "foi alterada", "NF 5"},
        {"excluída", [](const QSqlDatabase& o) { zv::db::executa(o, QStringLiteral("DELETE FROM Parcela WHERE dsDocumento = 'L1-2'")); },
         "foi excluída ou renumerada", nullptr},
    };
    for (const Caso& caso : casos) {
        TFrmImpBloquete* t = abreTela();
        ASSERT_NE(t, nullptr);
        escolhe(t, QStringLiteral("ANA SOUZA"), hoje.addDays(30));
        // Rows 0 and 1 are L1-1 and L1-2. Only L1-2 is changed elsewhere, so the test can show
        // that the unchanged row is not written either.
        duploCliqueLinha(t->SGConsulta, 0);
        duploCliqueLinha(t->SGConsulta, 1);
        ASSERT_EQ(t->Lblqtdnrdoc->text(), QStringLiteral("2"));
        digita(t->EdtDoc, QStringLiteral("NF 9"));
        // Between the marking and the click on print, so the list on the screen is already out of
        // date when the print begins.
        zv::db::comConexaoAvulsa(QStringLiteral("OutraEstacao"), zv::db::parametrosDe(db().connectionName()),
                                 caso.outra);
        // Clears earlier messages, since the whole list is compared below: exactly one message is
        // allowed.
        mensagens().limpa();
        clica(t->BtnMdImprimir);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Desde que a lista foi carregada, em outra estação: a parcela L1-2 do lançamento L1 %1. "
                                             "Nada foi gravado: liste as parcelas novamente.")
                                  .arg(QString::fromUtf8(caso.motivo))});
        EXPECT_EQ(impressoes, 0) << caso.passo;
        EXPECT_EQ(um(QStringLiteral("SELECT dsObservacao FROM Parcela WHERE dsDocumento = 'L1-1'")).toString(),
                  QStringLiteral("OBS ANTIGA"));
        const QVariant obs = um(QStringLiteral("SELECT dsObservacao FROM Parcela WHERE dsDocumento = 'L1-2'"));
        EXPECT_EQ(obs.isNull() ? QString() : obs.toString(), caso.observacao ? QString::fromUtf8(caso.observacao) : QString())
            << caso.passo;
        EXPECT_TRUE(eventos().isEmpty()) << caso.passo;
        // The next case needs a screen with no marks and a fresh list.
        t->fecha();
        processa();
        // Puts L1-2 back as SetUp made it, worth 20 and due in 2 days, whichever way the case left
        // it. The delete comes first so the insert does not meet the old row; after the "excluída"
        // case it finds nothing to remove.
        sql(QStringLiteral("DELETE FROM Parcela WHERE dsDocumento = 'L1-2'"));
        parcela("L1", 10, QStringLiteral("L1-2"), 2, QStringLiteral("20"), hoje.addDays(2));
    }
}
