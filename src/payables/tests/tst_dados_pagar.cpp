#include "PassosBoleto.h"
#include "TesteDadosPagar.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/RegistroTelas.h"
#include "payables/pagar/CdPagar.h"
#include "payables/pagar/RegistroContasPagar.h"
#include "receivables/contas/ParcelasConta.h"
#include "platform/db/Referencias.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace zv::teste;
using namespace zv::contas;

namespace {

class DadosPagar : public TesteDadosPagar {
protected:
    void SetUp() override
    {
        TesteDadosPagar::SetUp();
        zv::pagar::registraContasPagar();
        credor(22, u("Fornecedor Inativo"), u("F"));
        sql(u("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 22"));
    }
    void abre()
    {
        // Shown and active, so focus moves as for a user.
        p->show();
        QApplication::setActiveWindow(p);
        t = abreItem<TFrmPagar>("MiPagar", 25, u("VNAEB"));
        ASSERT_NE(t, nullptr);
        pagina(t->PgControl, t->TbsDados);
    }
    template <class W>
    W* w(const char* nome) { return acha<W>(t, u(nome)); }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        processa();
    }
    // Types into an edit and leaves it, as the user does with Tab.
    void preenche(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        processa();
        e->selectAll();
        digita(e, texto);
        w<QDateEdit>("DtEmissao")->setFocus();
        processa();
    }
    QStringList coluna(int c)
    {
        QStringList r;
        auto* g = w<QTableWidget>("SgContas");
        for (int i = 0; i < g->rowCount(); ++i)
            r << (g->item(i, c) ? g->item(i, c)->text() : QString());
        return r;
    }
    void celula(int linha, int c, const QString& texto) { w<QTableWidget>("SgContas")->item(linha, c)->setText(texto); }
    // A new document of 100,00 for creditor 20 in `n` instalments at 30 days from 01/03/2024.
    void novo(const QString& lancamento, int n)
    {
        clica(w<QPushButton>("BtnMdNovo"));
        processa();
        ASSERT_EQ(t->Status, TFrmMdContas::Novo);
        w<QLineEdit>("EdtLancamento")->setText(lancamento);
        escolhe(w<QComboBox>("CbxCust"), u("Despesas gerais|5"));
        w<QDateEdit>("DtEmissao")->setDate(QDate(2024, 3, 1));
        escolhe(w<QComboBox>("CbxCredDev"), u("Fornecedor Alfa | 20"));
        preenche(w<QLineEdit>("EdtValor"), u("100,00"));
        preenche(w<QLineEdit>("EdtQtdPac"), QString::number(n));
    }
    TFrmPagar* t = nullptr;
};

} // namespace

// The issue's document: opened from the menu, launch 4711 of 100,00 in 7 at 30 days from
// 01/03/2024; the grid adds up (the rest on the last), the save writes the document and asks about
// another one for the creditor; Yes keeps the page for it with the launch emptied.
TEST_F(DadosPagar, NovoDocumentoPeloMenu)
{
    abre();
    EXPECT_EQ(t->windowTitle(), u("Contas a Pagar / Pagas"));
    EXPECT_FALSE(w<QComboBox>("CbxComissao")->isVisible());
    novo(u("4711"), 7);
    EXPECT_EQ(w<QLineEdit>("EdtCdCredDeb")->text(), u("20"));
    EXPECT_EQ(w<QComboBox>("CbxCredDev")->findText(u("Fornecedor Inativo | 22")), -1);
    EXPECT_TRUE(w<QCheckBox>("cbContabil")->isChecked());
    EXPECT_EQ(w<QLineEdit>("EdtPrazo")->text(), u("30"));
    EXPECT_EQ(coluna(cValor), (QStringList{u("14,29"), u("14,29"), u("14,29"), u("14,29"), u("14,29"), u("14,29"), u("14,26")}));
    EXPECT_EQ(coluna(cVencimento).first(), u("31/03/2024"));
    EXPECT_EQ(coluna(cVencimento).last(), u("27/09/2024"));
    EXPECT_EQ(coluna(cDocumento).last(), u("4711-7/7"));
    EXPECT_EQ(w<QLineEdit>("edtvlTotalParcelas")->text(), u("100,00"));
    foto(t, u("pagar_novo.png"));

    mensagens().limpa();
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!  Deseja incluir outro lançamento para este credor?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '4711' AND cdPessoa = 20 AND dsStatus = 'A'"
                      " AND cdTipo = 5 AND dsDocContabil = 'S' AND dsUsuario = '7 ANA'")),
              1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '4711' AND cdPessoa = 20")), 7);
    EXPECT_EQ(eventos(), QStringList{u("Inclusão de contas a pagar. Cod: 20|4711|4|7")});
    // Yes: the next document of the same creditor.
    EXPECT_EQ(t->Status, TFrmMdContas::Novo);
    EXPECT_TRUE(w<QLineEdit>("EdtLancamento")->text().isEmpty());
    EXPECT_EQ(coluna(cValor).size(), 7);
    EXPECT_EQ(w<QLineEdit>("EdtCdCredDeb")->text(), u("20"));

    w<QLineEdit>("EdtLancamento")->setText(u("4712"));
    mensagens().responde({false});
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(t->Status, TFrmMdContas::Padrao);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '4712'")), 7);
}

// The cost centre or the creditor chosen on the page and deleted by another station before
// "Salvar": the new document is refused naming the code, and no launch or instalment is written.
TEST_F(DadosPagar, CentroOuCredorExcluidosEmOutraEstacaoRecusamONovo)
{
    aceitaOrfaos(); // the other station's bare delete leaves the creditor's own rows
    abre();
    const struct {
        const char* caso;
        const char* exclusao;
        const char* codigo;
    } casos[] = {
        {"centro de custo", "DELETE FROM TpLancto WHERE cdTipo = 5", "5"},
        {"credor", "DELETE FROM Pessoa WHERE cdPessoa = 20", "20"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        novo(u("4790"), 2);
        zv::db::executa(outraEstacao(), u(c.exclusao));
        mensagens().limpa();
        mensagens().responde({false});
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        const QString recusa = zv::db::mensagemNomeadoExcluido(u("o lançamento"), u(c.codigo));
        const QStringList textos = mensagens().textos();
        EXPECT_TRUE(std::any_of(textos.cbegin(), textos.cend(), [&](const QString& m) { return m.contains(recusa); }))
            << textos.join(u'|').toStdString();
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 0);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela")), 0);
        // The other station's row back, for the next case.
        if (u(c.codigo) == u("5"))
            sql(u("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (5, 'Despesas gerais', 'D', 'S')"));
        clica(w<QPushButton>("BtnMdCancelar"));
        processa();
    }
}

// A cost centre and a creditor whose codes have more digits than their boxes once held (from an
// import or another branch): chosen by name, their boxes show the whole codes and the document is
// saved under them, never under the codes of their first digits.
TEST_F(DadosPagar, CodigosLongosDoCentroEDoCredorInteiros)
{
    insere(u("TpLancto"), {{"cdTipo", 12345}, {"dsCusto", u("Despesas da matriz")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
    insere(u("TpLancto"), {{"cdTipo", 1234}, {"dsCusto", u("Despesas da loja")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
    credor(1234567, u("Fornecedor da Matriz"), u("F"));
    abre();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    ASSERT_EQ(t->Status, TFrmMdContas::Novo);
    w<QLineEdit>("EdtLancamento")->setText(u("4713"));
    escolhe(w<QComboBox>("CbxCust"), u("Despesas da matriz|12345"));
    w<QDateEdit>("DtEmissao")->setDate(QDate(2024, 3, 1));
    escolhe(w<QComboBox>("CbxCredDev"), u("Fornecedor da Matriz | 1234567"));
    preenche(w<QLineEdit>("EdtValor"), u("100,00"));
    preenche(w<QLineEdit>("EdtQtdPac"), u("1"));
    EXPECT_EQ(w<QLineEdit>("EdtCdCust")->text(), u("12345"));
    EXPECT_EQ(w<QLineEdit>("EdtCdCredDeb")->text(), u("1234567"));

    mensagens().limpa();
    mensagens().responde({false});
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '4713' AND cdPessoa = 1234567 AND cdTipo = 12345")), 1)
        << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE cdTipo = 1234")), 0);
}

// The save's checks stop it before anything is written, each with its message; the sum question
// is skipped only for the installations listed in Quillon.ini.
TEST_F(DadosPagar, ChecagensDoSalvar)
{
    abre();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
        int linha; // the grid row focused afterwards (-1: not looked at)
    };
    const Caso casos[] = {
        {"entrada antes da emissão", [this] { w<QDateEdit>("dtEntrada")->setDate(QDate(2024, 2, 29)); },
         u("A data de emissão não poderá ser menor que a data de entrada!"), -1},
        {"soma diferente", [this] { celula(0, cValor, u("20,00")); },
         u("O valor do somatório das parcelas (R$105,71) difere do valor total do lançamento (R$100,00).\n\n"
           "Deseja confirmar assim mesmo?"), -1},
        {"documentos iguais", [this] { celula(4, cDocumento, u("4711-2/7")); }, u("A parcela possui dois documentos iguais!"), 4},
        {"acréscimo negativo", [this] { celula(0, cAcrescimo, u("-5,00")); },
         u("O valor de \"Acréscimo da parcela 1\" não pode ser negativo (-5,00)."), -1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        novo(u("4711"), 7);
        caso.prepara();
        mensagens().limpa();
        mensagens().responde({false});
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{caso.mensagem});
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 0);
        EXPECT_EQ(t->Status, TFrmMdContas::Novo);
        if (caso.linha >= 0) {
            EXPECT_EQ(w<QTableWidget>("SgContas")->currentRow(), caso.linha);
        }
        clica(w<QPushButton>("BtnMdCancelar"));
        processa();
    }

    // The listed installation saves a grid that does not add up without the question.
    GravaIniQuillon(u("PAGAR"), u("SemPerguntaSoma"), u("outra;LOJA PAGAR"));
    EstadoLogin().flagEmpresa = u("loja pagar");
    novo(u("4711"), 7);
    celula(0, cValor, u("20,00"));
    mensagens().limpa();
    mensagens().responde({false});
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!  Deseja incluir outro lançamento para este credor?")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '4711'")), 7);
    GravaIniQuillon(u("PAGAR"), u("SemPerguntaSoma"), QString());
}

// A document shown on the data page and changed: paid rows are protected, the count cannot drop
// below an instalment that received something, and the change is saved under the document's key.
TEST_F(DadosPagar, MostraEAlteraDocumento)
{
    documento(u("B1"), 20,
              {{"30,00", "30,00", QDate(2024, 3, 31), QDate(2024, 3, 30)}, {"30,00", "5,00", QDate(2024, 4, 30)},
               {"40,00", "0", QDate(2024, 5, 30)}},
              {{u("dsLancamento_1"), u("FR1")}, {u("cdPaciente"), 30}, {u("dsDocContabil"), u("S")}});
    abre();
    t->carregaDocumento({u("B1"), 20, u("A")});
    processa();
    EXPECT_EQ(w<QLineEdit>("EdtLancamento")->text(), u("B1"));
    EXPECT_EQ(w<QLineEdit>("EdtValor")->text(), u("100,00"));
    EXPECT_EQ(w<QComboBox>("CbxCredDev")->currentText(), u("Fornecedor Alfa | 20"));
    EXPECT_EQ(w<QComboBox>("CbxCust")->currentText(), u("Despesas gerais|5"));
    EXPECT_EQ(w<QComboBox>("cbTransportadora")->currentText(), u("Transportes Rápidos"));
    EXPECT_EQ(w<QLineEdit>("EdtcdTransportadora")->text(), u("30"));
    EXPECT_TRUE(w<QCheckBox>("cbContabil")->isChecked());
    EXPECT_EQ(w<QLabel>("LblCadastro")->text(), u("Alterado/Incluido aqui por: 3 JOSE DA S em 02/03/2024"));
    EXPECT_EQ(coluna(cAmortizado), (QStringList{u("30,00"), u("5,00"), u("0,00")}));
    EXPECT_EQ(coluna(cPagamento), (QStringList{u("30/03/2024"), QString(), QString()}));
    EXPECT_FALSE(w<QTableWidget>("SgContas")->item(1, cNrDocumento)->icon().isNull());
    EXPECT_TRUE(w<QTableWidget>("SgContas")->item(2, cNrDocumento)->icon().isNull());
    EXPECT_EQ(w<QLineEdit>("edtvlTotalParcelas")->text(), u("100,00"));
    EXPECT_EQ(t->vcd_Pessoa_Baixa, 20);
    foto(t, u("pagar_documento.png"));
    {
        // The carrier's name shows whole, from its first letter.
        auto* transportadora = w<QComboBox>("cbTransportadora")->lineEdit();
        EXPECT_EQ(transportadora->cursorPosition(), 0);
        EXPECT_GE(transportadora->width(), transportadora->fontMetrics().horizontalAdvance(transportadora->text()));
    }

    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    ASSERT_EQ(t->Status, TFrmMdContas::Alterar);
    mensagens().limpa();
    preenche(w<QLineEdit>("EdtQtdPac"), u("2"));
    EXPECT_EQ(mensagens().textos(),
              QStringList{u("Não será possivel alterar a quantidade de parcelas porque pelo menos uma parcela tem um valor "
                            "amortizado total ou parcial.")});
    EXPECT_EQ(w<QLineEdit>("EdtQtdPac")->text(), u("3"));
    // The due date of the paid row is not typed over.
    auto* grade = w<QTableWidget>("SgContas");
    grade->setFocus();
    grade->setCurrentCell(0, cVencimento);
    mensagens().limpa();
    tecla(grade, Qt::Key_1, Qt::NoModifier, u("1"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não é possível editar uma data de pagamento ou uma parcela já paga.")});
    EXPECT_FALSE(grade->item(0, cObservacao)->flags() & Qt::ItemIsEditable);

    celula(2, cVencimento, u("15/06/2024"));
    celula(2, cObservacao, u("boleto novo"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Alteração Ok!")});
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtVencimento FROM Parcela WHERE dsLancamento = 'B1' AND nrParcelas = 3"))).date(),
              QDate(2024, 6, 15));
    EXPECT_EQ(um(u("SELECT dsObservacao FROM Parcela WHERE dsLancamento = 'B1' AND nrParcelas = 3")).toString(), u("boleto novo"));
    // The paid one keeps its date and what it received.
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'B1' AND nrParcelas = 1"))).date(),
              QDate(2024, 3, 30));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'B1' AND nrParcelas = 2"))),
              reais("5,00"));
    EXPECT_EQ(eventos(), QStringList{u("Alteração de contas a pagar. Cod: 20|B1|4|7")});
    EXPECT_EQ(t->Status, TFrmMdContas::Padrao);
}

// The document shown and being changed (the due date of its second instalment) while another
// workstation writes a slip over its first instalment: the pre-printed slip's note, or the own
// slip's document number. The slip moves the document's stamp, as every writer of its rows does:
// "&Salvar" refuses the copy on screen, and the first instalment keeps what the slip wrote.
TEST_F(DadosPagar, AlteracaoDepoisDeBoletoEmOutraEstacaoNaoDesfazOBoleto)
{
    abre();
    int n = 0;
    for (const PassoBoleto passo : {PassoBoleto::ObservacaoPreImpresso, PassoBoleto::RenumeracaoProprio}) {
        SCOPED_TRACE(nomePasso(passo));
        const QString lancamento = u("BL%1").arg(++n);
        documento(lancamento, 20, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
        t->carregaDocumento({lancamento, 20, u("A")});
        processa();
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        ASSERT_EQ(t->Status, TFrmMdContas::Alterar);
        celula(1, cVencimento, u("15/05/2024"));
        passoBoleto(outraEstacao(), passo, {lancamento, 20, u("A")}, 1, u("BOLETO 0077"));
        const auto parcelas = [&] {
            QStringList r;
            zv::db::Consulta q(db(), u("SELECT COALESCE(dsObservacao, ''), dsDocumento, dtVencimento FROM Parcela "
                                       "WHERE dsLancamento = :l ORDER BY nrParcelas"));
            q.executa({{"l", lancamento}});
            while (q.proxima())
                r << q.valor(0).toString() + u("|") + q.valor(1).toString() + u("|")
                         + zv::db::momentoDe(q.valor(2)).date().toString(Qt::ISODate);
            return r;
        };
        const QStringList doBoleto = parcelas();
        ASSERT_TRUE(doBoleto.value(0).contains(u("BOLETO 0077"))) << doBoleto.join(u(" / ")).toStdString();
        mensagens().limpa();
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        EXPECT_EQ(mensagens().textos(),
                  QStringList{u("Não foi possivel salvar os dados!\rMotivo: O lançamento %1 foi alterado ou cancelado em outra "
                                "estação depois de carregado. Nada foi alterado: carregue o lançamento de novo.")
                                  .arg(lancamento)});
        EXPECT_EQ(parcelas(), doBoleto);
        EXPECT_TRUE(eventos().isEmpty());
    }
}

// After the creditor of the shown document was changed, the save follows the document to its new
// creditor; keyed by the old one it would find nothing and says so instead of "Alteração Ok!".
TEST_F(DadosPagar, SalvaDepoisDaTrocaDeCredor)
{
    documento(u("T1"), 20, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    abre();
    for (bool segue : {false, true}) {
        SCOPED_TRACE(segue);
        t->carregaDocumento({u("T1"), segue ? 21 : 20, u("A")});
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        // What the change of creditor does to the document.
        sql(u("UPDATE Lancto SET cdPessoa = :n WHERE dsLancamento = 'T1'"), {{"n", segue ? 20 : 21}});
        sql(u("UPDATE Parcela SET cdPessoa = :n WHERE dsLancamento = 'T1'"), {{"n", segue ? 20 : 21}});
        if (segue)
            t->defineCredorDocumento(20);
        celula(0, cObservacao, u("troca"));
        mensagens().limpa();
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        EXPECT_EQ(mensagens().contem(u("Alteração Ok!")), segue) << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'troca'")), segue ? 1 : 0);
    }
}

// The exits of the new document's fields: the creditor code finds its creditor or clears itself,
// the carrier gives its code, the freight value reads "0,00" when emptied, leaving the freight bill
// rebuilds the grid like the value, a count of 0 becomes 1; an invalid due date is reported when
// the grid is left.
TEST_F(DadosPagar, SaidasDosCamposNovos)
{
    abre();
    novo(u("N1"), 3);
    preenche(w<QLineEdit>("EdtCdCredDeb"), u("21"));
    EXPECT_EQ(w<QComboBox>("CbxCredDev")->currentText(), u("Fornecedor Beta | 21"));
    preenche(w<QLineEdit>("EdtCdCredDeb"), u("99"));
    EXPECT_TRUE(w<QLineEdit>("EdtCdCredDeb")->text().isEmpty());
    EXPECT_EQ(w<QComboBox>("CbxCredDev")->currentIndex(), -1);
    escolhe(w<QComboBox>("cbTransportadora"), u("Transportes Rápidos"));
    EXPECT_EQ(w<QLineEdit>("EdtcdTransportadora")->text(), u("30"));
    preenche(w<QLineEdit>("EdtVlConhecimento"), QString());
    EXPECT_EQ(w<QLineEdit>("EdtVlConhecimento")->text(), u("0,00"));
    w<QLineEdit>("EdtQtdPac")->setText(u("2"));
    preenche(w<QLineEdit>("Edtconhecimento"), u("FR7"));
    EXPECT_EQ(coluna(cValor), (QStringList{u("50,00"), u("50,00")}));
    preenche(w<QLineEdit>("EdtQtdPac"), u("0"));
    EXPECT_EQ(w<QLineEdit>("EdtQtdPac")->text(), u("1"));

    auto* grade = w<QTableWidget>("SgContas");
    grade->setFocus();
    processa();
    celula(0, cVencimento, u("31/02/2024"));
    mensagens().limpa();
    w<QLineEdit>("EdtLancamento")->setFocus();
    processa();
    EXPECT_TRUE(mensagens().contem(u("Data inválida!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_EQ(grade->currentColumn(), int(cVencimento));
}

// An NF-e's amounts show locked on the information colour unless the store is on the simple tax
// regime; "&Novo" without its right is denied and changes nothing.
TEST_F(DadosPagar, NotaEletronicaEDireitos)
{
    documento(u("NF55"), 20, {{"100,00", "0", QDate(2024, 3, 31)}}, {{u("dsModelo"), u("55")}});
    p->show();
    QApplication::setActiveWindow(p);
    t = abreItem<TFrmPagar>("MiPagar", 25, u("V"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgControl, t->TbsDados);
    for (const char* regime : {"N", "S"}) {
        EstadoLogin().tpEmpresa = u(regime);
        t->carregaDocumento({u("NF55"), 20, u("A")});
        EXPECT_TRUE(w<QLineEdit>("EdtValor")->isReadOnly());
        EXPECT_EQ(w<QLineEdit>("EdtValor")->styleSheet().contains(u("FFFFE1")), u(regime) == u("N")) << regime;
    }
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Acesso Negado!")});
    EXPECT_EQ(t->Status, TFrmMdContas::Padrao);
}

// A new document the database refuses half-way (its second instalment collides with a stray row)
// is rolled back whole, logged with the handler's name and reported with its reason; the screen
// returns to browse.
TEST_F(DadosPagar, NovoRecusadoPeloBancoNaoDeixaNada)
{
    insere(u("Parcela"), {{"dsLancamento", u("4711")}, {"cdPessoa", 20}, {"dsStatus", u("A")}, {"dsDocumento", u("4711-2/3")},
                          {"nrParcelas", 2}, {"vlValor", dinheiro("1")}});
    abre();
    novo(u("4711"), 3);
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().first().startsWith(u("Não foi possivel salvar os dados!\rMotivo: ")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '4711'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 0);
    EXPECT_TRUE(eventos().isEmpty());
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u(" | 7 | cdPagar.BtnMdSalvarClick | ")));
    EXPECT_EQ(t->Status, TFrmMdContas::Padrao);
}

// An instalment's amount cells take an amount as typed amounts are read, or refuse the text naming
// the column with the cell keeping its amount: never "12,5O" or "R$ 9,90" left in the grid.
TEST_F(DadosPagar, ValorDigitadoNaParcelaLidoEstritoOuRecusado)
{
    abre();
    novo(u("4712"), 2);
    auto* g = w<QTableWidget>("SgContas");
    ASSERT_GE(g->rowCount(), 2);
    const struct {
        const char* texto;
        const char* celula; // nullptr: refused, the cell keeps "50,00"
    } casos[] = {{"1,250", nullptr}, {"1.234", "1.234,00"}, {"1.234,5", "1.234,50"}, {"12,5O", nullptr},
                 {"R$ 9,90", nullptr}, {"1e3", nullptr}};
    for (const int c : {int(cValor), int(cAcrescimo)}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.texto) + " @" + std::to_string(c));
            g->item(0, c)->setText(u("50,00"));
            mensagens().limpa();
            digitaNaCelula(g, g->model()->index(0, c), u("7"));
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->setText(u(caso.texto)); // as pasted past the key filter
            tecla(editor, Qt::Key_Return);
            processa();
            if (QWidget* aberto = QApplication::focusWidget(); aberto && g->isAncestorOf(aberto))
                tecla(aberto, Qt::Key_Escape);
            EXPECT_EQ(g->item(0, c)->text(), u(caso.celula ? caso.celula : "50,00"));
            if (!caso.celula)
                EXPECT_FALSE(mensagens().textos().isEmpty());
        }
    }
}
