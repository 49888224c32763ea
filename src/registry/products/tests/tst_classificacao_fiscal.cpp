// The fiscal classification registry (NCM): delete only its own row, a change renaming only its
// own products, the first key on an empty table, bound list filters, the CST rules, the CEST
// look-up and the report of the NCMs in use (its CST COFINS column).
#include "TesteConsultas.h"
#include "products/classificacoes/CdClassificacao.h"
#include "platform/db/CopiaRegistro.h"
#include "products/classificacoes/RelNcmCest.h"
#include "products/consulta/ClassificacaoFiscal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>

using namespace zv::teste;
using zv::cadprodutos::TFrmCdClassificacao;

namespace {

// The basic registries (classification 1 "73181500" PARAFUSOS with a CEST, 2 "73170090" PREGOS
// with CST 04) and the PIS/COFINS situations the screen offers.
class ClassificacaoFiscal : public TesteConsultas {
protected:
    void SetUp() override
    {
        TesteConsultas::SetUp();
        cadastrosBasicos();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM TB_PIS"));
        sql(QStringLiteral("DELETE FROM TB_COFINS"));
        // Both tables get the same four keys and texts, which lets the COFINS situation follow the
        // PIS one by its text. Situation 49 is there to be left out of the screen's PIS list,
        // which is expected to offer three entries.
        for (const char* tabela : {"TB_PIS (cdPis, dsPis)", "TB_COFINS (cdCofins, dsCofins)"})
            sql(QStringLiteral("INSERT INTO %1 VALUES (1, '01 - Operação tributável'), (4, '04 - Monofásica'), "
                               "(6, '06 - Alíquota zero'), (49, '49 - Outras operações')")
                    .arg(QLatin1String(tabela)));
    }

    // Writes the row straight to the table, past the screen's checks and its event log, so a test
    // that reads LogEventos sees just what the screen did. The rates are fixed and consistent:
    // 1.65 + 7.6 = 9.25.
    void insereClassificacao(int codigo, const QString& ncm, const QString& descricao, const QString& dsPis = {},
                       const QString& dsCofins = {}, const QString& receita = {})
    {
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao, vlTaxa, nrPIS, nrCOFINS, dsPIS, dsCOFINS, "
                           "dsCodigoNaturezaReceita) VALUES (:c, :n, :d, 9.25, 1.65, 7.6, :p, :f, :r)"),
            {{"c", codigo}, {"n", ncm}, {"d", descricao}, {"p", dsPis}, {"f", dsCofins}, {"r", receita}});
    }
    // A product holds the key of its classification and, separately, the NCM as text. Passing both
    // lets a test make them disagree, as with a product of classification 2 that carries the NCM
    // of classification 1.
    void produtoNcm(int codigo, int cdClassificacao, const QString& ncm, const QString& ativo = QStringLiteral("S"))
    {
        produto({codigo, QStringLiteral("PRODUTO %1").arg(codigo),
                 {{QStringLiteral("cdClassificacaoFiscal"), cdClassificacao},
                  {QStringLiteral("dsMercosul"), ncm},
                  {QStringLiteral("dsAtivo"), ativo}}});
    }
    // Reads the first column of the list, which holds cdCodigo, in the order shown, so comparisons
    // check the sorting as well as the filter.
    static QStringList listados(TFrmCdClassificacao* t)
    {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->index(i, 0).data().toString();
        return r;
    }

    // The rights on option 112 are granted before the menu opens the screen. With "V" alone the
    // screen opens but refuses to write; "E" is the letter that allows deleting.
    TFrmCdClassificacao* abre(const QString& modos = QStringLiteral("VNAE"))
    {
        permite(112, modos);
        return abrePeloMenu<TFrmCdClassificacao>(QStringLiteral("miClassificacao"));
    }
    // The data page on the classification of that key, browsing.
    void mostra(TFrmCdClassificacao* t, int codigo)
    {
        // Entry 0 searches by key, and it matches beginnings: "1" would list 1 and 10. The filter
        // therefore only narrows the list, and the row is then chosen by its cdCodigo.
        t->CmbConsulta->setCurrentIndex(0);
        t->edtConsulta->setText(QString::number(codigo));
        mostraNaLista(t, QStringLiteral("cdCodigo"), codigo);
    }
};

// The check: of two classifications sharing an NCM that no product carries, deleting one
// leaves the other. A classification whose NCM a product carries, or a user without "E", deletes
// nothing.
TEST_F(ClassificacaoFiscal, ExcluiSoAPropriaClassificacao)
{
    // Classification 3 shares its NCM with classification 2 of the fixture, and no product exists
    // yet, so nothing blocks the delete.
    insereClassificacao(3, QStringLiteral("73170090"), QStringLiteral("PREGOS DE AÇO"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 3);
    ASSERT_EQ(t->EdtCodigo->text(), QStringLiteral("73170090"));
    // The answer is queued before the click because the confirmation is asked while the click is
    // being handled.
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma a exclusão deste codigo de classificação fiscal?")));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Classificação fiscal excluído com sucesso!"));
    // A delete by NCM text instead of by key would have taken row 2 along with row 3.
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdCodigo FROM ClFiscal ORDER BY cdCodigo")), (QStringList{"1", "2"}));
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT dsEvento || '|' || cdOpcao || '|' || dsLancamento FROM LogEventos")),
              QStringList{QStringLiteral("Exclusão de classificação fiscal|7|3")});

    // A product carries the NCM of classification 2.
    produtoNcm(10, 2, QStringLiteral("73170090"));
    // The messages are cleared after the row is shown, and the whole list is compared afterwards:
    // the refusal must be the single message, with no confirmation asked before it.
    mostra(t, 2);
    mensagens().limpa();
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Existem produtos no cadastro com esta classificação!\nPor isso, você não poderá excluir.")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt(), 2);
}

// A classification another station deleted while this one showed it: the delete says it was
// gone, with no success and no event.
TEST_F(ClassificacaoFiscal, ExclusaoDeClassificacaoJaExcluida)
{
    insereClassificacao(3, QStringLiteral("73170090"), QStringLiteral("PREGOS DE AÇO"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 3);
    // The row disappears through the second connection while the screen still shows it, so the
    // screen can learn of it only when its own delete runs.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ClFiscal WHERE cdCodigo = 3"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    // The message still names key and NCM, "3 - 73170090", although the row can no longer be read
    // from the table.
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a classificação fiscal 3 - 73170090")));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Classificação fiscal excluído com sucesso!")));
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdCodigo FROM ClFiscal ORDER BY cdCodigo")), (QStringList{"1", "2"}));
    EXPECT_TRUE(colunaDe(QStringLiteral("SELECT dsEvento FROM LogEventos")).isEmpty());
}

// With the view right only, New, Change and Delete are refused ("Acesso Negado!"): the screen
// stays browsing and nothing is written.
TEST_F(ClassificacaoFiscal, SemPermissaoNadaMuda)
{
    TFrmCdClassificacao* t = abre(QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    for (QPushButton* b : {t->BtnMdNovo, t->BtnMdAlterar, t->BtnMdExcluir}) {
        mensagens().limpa();
        clica(b);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")}) << b->objectName().toStdString();
        // A read-only NCM field is how these tests recognise browsing. The key is checked as well
        // because a New that got through would have replaced the 1 with a proposed key.
        EXPECT_TRUE(t->EdtCodigo->isReadOnly()) << b->objectName().toStdString();
        EXPECT_EQ(t->EdtCdClas->text(), QStringLiteral("1"));
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt(), 2);
}

// A change renames the NCM of the classification's own products only: a product of another
// classification with the same NCM text keeps it.
TEST_F(ClassificacaoFiscal, AlteracaoRenomeiaSoOsPropriosProdutos)
{
    // Three products carry the text 73181500 but belong to classifications 1, 3 and 2. Only
    // product 10 belongs to the one being changed, so a rename by text alone would show up in
    // products 11 and 12.
    insereClassificacao(3, QStringLiteral("73181500"), QStringLiteral("PARAFUSOS INOX"));
    produtoNcm(10, 1, QStringLiteral("73181500"));
    produtoNcm(11, 3, QStringLiteral("73181500"));
    produtoNcm(12, 2, QStringLiteral("73181500"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 1);
    clica(t->BtnMdAlterar);
    ASSERT_FALSE(t->EdtCodigo->isReadOnly());
    t->EdtCodigo->setText(QStringLiteral("73181599"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // Classification 3 had the same NCM as classification 1 and must keep it, so the update of
    // ClFiscal has to go by key too.
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdCodigo || ':' || cdClassificacao FROM ClFiscal ORDER BY cdCodigo")),
              (QStringList{"1:73181599", "2:73170090", "3:73181500"}));
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdProduto || ':' || dsMercosul FROM Produto ORDER BY cdProduto")),
              (QStringList{"10:73181599", "11:73181500", "12:73181500"}));
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT dsEvento || '|' || dsLancamento FROM LogEventos")),
              QStringList{QStringLiteral("Alteração de Cl FIscal (NCM)|1")});
    EXPECT_TRUE(t->EdtCodigo->isReadOnly()) << "browsing again";
}

// Another station changed or deleted the classification after it was loaded: the user's change of
// the NCM keeps the other station's description, renaming the products from the stored NCM; a
// change of a field the other station changed, or of a deleted classification, is refused.
TEST_F(ClassificacaoFiscal, AlteracaoSoDoQueOUsuarioMudou)
{
    const QString registro = QStringLiteral("a classificação fiscal 1 - 73181500");
    // Each case is one statement the other station runs between the load and the save, or nullptr
    // for none. The expected row is an empty list when the classification is gone.
    const struct Caso {
        const char* nome;
        const char* outraEstacao;
        QString mensagem;
        QStringList gravada; // cdClassificacao|dsClassificacao
        QString produto;     // product 10's NCM
    } casos[] = {
        {"outro campo", "UPDATE ClFiscal SET dsClassificacao = 'PARAFUSOS DE ACO' WHERE cdCodigo = 1", QStringLiteral("Alteração Ok!"),
         {"73181599|PARAFUSOS DE ACO"}, QStringLiteral("73181599")},
        {"o mesmo campo", "UPDATE ClFiscal SET cdClassificacao = '73181510' WHERE cdCodigo = 1", zv::db::mensagemCopiaAlterada(registro),
         {"73181510|PARAFUSOS"}, QStringLiteral("73181500")},
        {"excluída", "DELETE FROM ClFiscal WHERE cdCodigo = 1", zv::db::mensagemCopiaExcluida(registro), {},
         QStringLiteral("73181500")},
        {"nada mudou", nullptr, QStringLiteral("Alteração Ok!"), {"73181599|PARAFUSOS"}, QStringLiteral("73181599")},
    };
    // One product and one screen serve the four cases, so the loop has to restore the
    // classification, the product's NCM and the page before each of them.
    produtoNcm(10, 1, QStringLiteral("73181500"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The delete comes first because the row may have any state here: changed by the previous
        // case, or already missing before the last one. The insert then cannot clash with an
        // existing key.
        sql(QStringLiteral("DELETE FROM ClFiscal WHERE cdCodigo = 1"));
        insereClassificacao(1, QStringLiteral("73181500"), QStringLiteral("PARAFUSOS"), QStringLiteral("01 - Operação tributável"),
                            QStringLiteral("01 - Operação tributável"));
        // A successful case leaves 73181599 in the product, which would hide a rename that failed
        // to happen in a later case.
        sql(QStringLiteral("UPDATE Produto SET dsMercosul = '73181500' WHERE cdProduto = 10"));
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
        processa();
        t->CmbConsulta->setCurrentIndex(0);
        t->edtConsulta->setText(QStringLiteral("1"));
        // From the second case on the field already holds "1", and a QLineEdit does not signal a
        // change when it is set to the same text. Without this call the list could still hold the
        // row of the previous case.
        t->AtualizaConsulta();
        mostraNaLista(t, QStringLiteral("cdCodigo"), 1);
        clica(t->BtnMdAlterar);
        t->EdtCodigo->setText(QStringLiteral("73181599"));
        // This has to happen after Change has loaded the record and before Save; at any other
        // point there would be no conflict to detect.
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdClassificacao || '|' || dsClassificacao FROM ClFiscal WHERE cdCodigo = 1")),
                  c.gravada);
        // The other station's statements touch ClFiscal alone, so after a refused save the product
        // must still have 73181500, even where the classification now says 73181510.
        EXPECT_EQ(um(QStringLiteral("SELECT dsMercosul FROM Produto WHERE cdProduto = 10")).toString(), c.produto);
        EXPECT_TRUE(t->EdtCodigo->isReadOnly()) << "browsing again";
    }
}

// New on an empty table proposes and stores key 1; the rates are shown with two decimals and
// summed; the COFINS situation follows the PIS one; an empty CEST is stored as NULL.
TEST_F(ClassificacaoFiscal, NovaNaTabelaVazia)
{
    sql(QStringLiteral("DELETE FROM ClFiscal"));
    // With no rows there is no highest key to count from; the first key must still be 1.
    EXPECT_EQ(zv::cadprodutos::classificacao::ProximoCodigo(db()), 1);
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de classificação fiscal (NCM)"));
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("NCM"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    EXPECT_EQ(t->CbxPis->count(), 3) << "CSTs below 10 and 33";
    // The data page is brought up before New is clicked, since a field on a hidden page cannot
    // hold the focus checked below.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    clica(t->BtnMdNovo);
    EXPECT_EQ(t->EdtCdClas->text(), QStringLiteral("1"));
    EXPECT_TRUE(t->EdtCodigo->hasFocus());
    // Nine keys are typed and one is a letter. It is refused without using up one of the eight
    // places, so the last digit still fits.
    digita(t->EdtCodigo, QStringLiteral("12a345678"));
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("12345678")) << "digits only, 8 at most";
    digita(t->EdtDescricao, QStringLiteral("  CAFÉ|  "));
    // The rate fields are emptied first because typing adds to whatever text they already hold.
    t->EdtPIS->clear();
    digita(t->EdtPIS, QStringLiteral("1,65"));
    t->EdtCOFINS->clear();
    digita(t->EdtCOFINS, QStringLiteral("7,6"));
    // Moving the focus away completes the edit of the last rate: "7,6" becomes "7,60" and the
    // total shows 1,65 + 7,60 = 9,25. The description has by then lost its outer spaces and the
    // bar.
    t->EdtCodReceita->setFocus();
    processa();
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("CAFÉ"));
    EXPECT_EQ(t->EdtCOFINS->text(), QStringLiteral("7,60"));
    EXPECT_EQ(t->edtTaxa->text(), QStringLiteral("9,25"));
    // Choosing the first PIS situation must bring the same text into the COFINS list and lock it,
    // so the saved row carries "01 - Operação tributável" twice.
    t->CbxPis->setCurrentIndex(0);
    EXPECT_EQ(t->CbxCofins->currentText(), QStringLiteral("01 - Operação tributável"));
    EXPECT_FALSE(t->CbxCofins->isEnabled());
    foto(t, QStringLiteral("FrmCdClassificacao.png"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // In SQL, joining text with NULL gives NULL for the whole line, so the CEST is turned into the
    // word "nulo" first. The cast is needed because the column is not text.
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdCodigo || '|' || cdClassificacao || '|' || dsClassificacao || '|' || dsPIS || '|' || "
                                    "dsCOFINS || '|' || COALESCE(CAST(IdCEST AS VARCHAR(10)), 'nulo') FROM ClFiscal")),
              QStringList{QStringLiteral("1|12345678|CAFÉ|01 - Operação tributável|01 - Operação tributável|nulo")});
    // The rate is compared with a tolerance since it comes back as a double.
    EXPECT_NEAR(um(QStringLiteral("SELECT vlTaxa FROM ClFiscal")).toDouble(), 9.25, 1e-9);
    EXPECT_EQ(colunaDe(QStringLiteral("SELECT dsEvento || '|' || cdOpcao || '|' || dsLancamento FROM LogEventos")),
              QStringList{QStringLiteral("Inclusão de Cl FIscal (NCM)|7|1")});
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 1"));
}

// Every filter field binds the typed text: a quote is only text; codes take digits only.
TEST_F(ClassificacaoFiscal, FiltrosLigados)
{
    // With the fixture's two rows the table now holds keys 1, 2, 3 and 10. Key 10 begins like key
    // 1, and its NCM 09012100 sorts before the others, so key order and NCM order differ.
    insereClassificacao(3, QStringLiteral("22011000"), QStringLiteral("MINERAL D'ÁGUA"), QStringLiteral("04 - Monofásica"), {},
                  QStringLiteral("123"));
    insereClassificacao(10, QStringLiteral("09012100"), QStringLiteral("CAFÉ TORRADO"), QStringLiteral("06 - Alíquota zero"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    struct Caso {
        int campo;
        const char* texto;
        QStringList esperado;
    };
    // Fields 0 to 4 are key, NCM, description, PIS situation and revenue nature code. An empty NCM
    // filter lists every row by NCM: 09012100, 22011000, 73170090, 73181500, that is keys 10, 3,
    // 2, 1. "mineral d'agua" finds MINERAL D'ÁGUA, so case and accents are ignored, and "12" finds
    // the code 123.
    const Caso casos[] = {
        {0, "1", {"1", "10"}},
        {1, "7318", {"1"}},
        {1, "", {"10", "3", "2", "1"}},
        {2, "mineral d'agua", {"3"}},
        {2, "x' OR '1'='1", {}},
        {3, "04", {"2", "3"}},
        {4, "12", {"3"}},
    };
    for (const Caso& c : casos) {
        t->CmbConsulta->setCurrentIndex(c.campo);
        t->edtConsulta->clear();
        t->edtConsulta->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(listados(t), c.esperado) << c.campo << " " << c.texto;
        EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> %1").arg(c.esperado.size()));
    }
    t->CmbConsulta->setCurrentIndex(1);
    t->edtConsulta->clear();
    digita(t->edtConsulta, QStringLiteral("7a3"));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("73"));
    // Switching the search field keeps the typed text: the "73" of the NCM search is still there,
    // and the letter is added to it.
    t->CmbConsulta->setCurrentIndex(2);
    digita(t->edtConsulta, QStringLiteral("a"));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("73a")) << "a description takes any key";
}

// The CST rules, outside the simplified regime; a broken rule stops the save in editing.
TEST_F(ClassificacaoFiscal, RegrasDoCst)
{
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    const QString zeroPis = QStringLiteral("Valor incorreto para a aliquota de PIS. Para este CST selecionado o valor tem que ser zero.");
    const QString maiorPis =
        QStringLiteral("Valor incorreto para a aliquota de PIS. Para este CST selecionado o valor tem que ser maior que zero.");
    const QString zeroCofins =
        QStringLiteral("Valor incorreto para a aliquota de COFINS. Para este CST selecionado o valor tem que ser zero.");
    const QString maiorCofins =
        QStringLiteral("Valor incorreto para a aliquota de COFINS. Para este CST selecionado o valor tem que ser maior que zero.");
    struct Caso {
        const char* regime;
        const char* cstPis;
        const char* pis;
        const char* cstCofins;
        const char* cofins;
        QStringList mensagens;
    };
    // Regime "S" skips the rules, so situation 01 passes with zero rates; the rest use "N". There
    // 01 needs rates above zero, 04 and 06 need zero, and 49 accepts 5 as well as 0. A rate of -1
    // breaks both kinds of rule, since it is neither above zero nor zero. "X1" fails on its form
    // and draws no message about the rate.
    const Caso casos[] = {
        {"S", "01 - Operação tributável", "0", "01 - Operação tributável", "0", {}},
        {"N", "06 - Alíquota zero", "0,65", "06 - Alíquota zero", "0", {zeroPis}},
        {"N", "01 - Operação tributável", "0", "01 - Operação tributável", "0", {maiorPis, maiorCofins}},
        {"N", "01", "-1", "06", "-1", {maiorPis, zeroCofins}},
        {"N", "04 - Monofásica", "0", "04 - Monofásica", "0", {}},
        {"N", "49 - Outras operações", "5", "49", "0", {}},
        {"N", "01 - Operação tributável", "1,65", "01", "7,6", {}},
        {"N", "X1", "0", "01", "7,6", {QStringLiteral("O CST de PIS deve começar com os dois dígitos do código.")}},
    };
    for (const Caso& c : casos) {
        // The regime belongs to the login state, not to the screen, so it is set before each call
        // of the check.
        EstadoLogin().tpEmpresa = QString::fromLatin1(c.regime);
        // PIS is set before COFINS because choosing a PIS situation also changes the COFINS one;
        // the other way round, the case with 01 and 06 would lose its 06.
        t->CbxPis->setCurrentText(QString::fromUtf8(c.cstPis));
        t->CbxCofins->setCurrentText(QString::fromUtf8(c.cstCofins));
        t->EdtPIS->setText(QString::fromUtf8(c.pis));
        t->EdtCOFINS->setText(QString::fromUtf8(c.cofins));
        mensagens().limpa();
        // The result and the messages must agree: true exactly when nothing was reported. PIS
        // messages come before COFINS ones when both rates are wrong.
        EXPECT_EQ(t->ValidaCSTPisCofins(), c.mensagens.isEmpty()) << c.cstPis << " " << c.pis;
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.cstPis << " " << c.pis;
    }

    EstadoLogin().tpEmpresa = QStringLiteral("N");
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    clica(t->BtnMdNovo);
    t->EdtDescricao->setText(QStringLiteral("PROIBIDA"));
    // The list offers 01, 04 and 06, so index 2 is the situation that demands a zero rate. COFINS
    // follows it, and its untouched rate is expected to raise no message of its own.
    t->CbxPis->setCurrentIndex(2); // 06
    t->EdtPIS->setText(QStringLiteral("0,65"));
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{zeroPis});
    EXPECT_TRUE(t->BtnMdSalvar->isEnabled()) << "still editing";
    // The fixture's two rows are still the only ones: the check ran before anything was written.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClFiscal")).toInt(), 2);
}

// "*" in the CEST code opens the CEST look-up: a pick fills code and CEST; giving up keeps them;
// a code emptied by the user is stored as NULL.
TEST_F(ClassificacaoFiscal, ConsultaDoCest)
{
    sql(QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES ('0100200', 'Porcas e arruelas')"));
    // The database assigns idCEST, so the test reads it back instead of assuming a number.
    const QString id = um(QStringLiteral("SELECT idCEST FROM TB_CEST WHERE CEST = '0100200'")).toString();
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 2);
    EXPECT_TRUE(t->edtIdDest->text().isEmpty());
    clica(t->BtnMdAlterar);
    // The handler is set up before the key is sent because the look-up is a dialog that holds the
    // key's handling until it closes. An ASSERT in here leaves only the lambda, not the test.
    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<zv::cadprodutos::TfrmListaCEST*>(w);
        ASSERT_NE(d, nullptr);
        // "01002" is long enough to tell the new 0100200 from the fixture's 0100100, so Return
        // picks the intended row.
        digita(d->EdtConsulta, QStringLiteral("01002"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    tecla(t->edtIdDest, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    // A widget has the focus only while its window is active, and the dialog took the activation
    // away; it is restored before the focus is checked.
    reativa();
    EXPECT_EQ(t->edtIdDest->text(), id);
    EXPECT_EQ(t->edtCEST->text(), QStringLiteral("0100200"));
    EXPECT_TRUE(t->edtIdDest->hasFocus());

    noDialogo([](QWidget* w) { tecla(static_cast<zv::cadprodutos::TfrmListaCEST*>(w)->EdtConsulta, Qt::Key_Escape); });
    tecla(t->edtIdDest, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    reativa();
    EXPECT_EQ(t->edtIdDest->text(), id) << "giving up keeps the code";
    // Saving after the cancelled second look-up shows that the code from the first pick is what
    // reaches the table.
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um(QStringLiteral("SELECT IdCEST FROM ClFiscal WHERE cdCodigo = 2")).toString(), id);

    // Clearing the code is enough to remove the link; the CEST text beside it is left alone by the
    // test.
    clica(t->BtnMdAlterar);
    t->edtIdDest->clear();
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(um(QStringLiteral("SELECT IdCEST FROM ClFiscal WHERE cdCodigo = 2")).isNull());
}

// A CEST code typed over the chosen one: leaving it shows the CEST it names, which the save stores;
// a code of no CEST is refused and nothing is stored.
TEST_F(ClassificacaoFiscal, CodigoDoCestDigitado)
{
    sql(QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES ('0100200', 'Porcas e arruelas'), ('1700100', 'Chocolates')"));
    const QString id1 = um(QStringLiteral("SELECT idCEST FROM TB_CEST WHERE CEST = '0100200'")).toString();
    const QString id2 = um(QStringLiteral("SELECT idCEST FROM TB_CEST WHERE CEST = '1700100'")).toString();
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 2);
    clica(t->BtnMdAlterar);
    t->edtIdDest->setFocus();
    // Classification 2 starts without a CEST, so the field is empty and the typed digits are
    // exactly id2. The second CEST is used so that a look-up returning simply the first row would
    // be noticed.
    digita(t->edtIdDest, id2);
    // The CEST text is filled in when the code field loses the focus, so the focus moves to
    // another field before it is read.
    t->MemoAdic->setFocus();
    processa();
    EXPECT_EQ(t->edtCEST->text(), QStringLiteral("1700100"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um(QStringLiteral("SELECT IdCEST FROM ClFiscal WHERE cdCodigo = 2")).toString(), id2);

    clica(t->BtnMdAlterar);
    t->edtIdDest->setFocus();
    // The field now shows the stored id2. Without the selection the digits would be added to it
    // instead of replacing it.
    t->edtIdDest->selectAll();
    digita(t->edtIdDest, QStringLiteral("99999"));
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("CEST não encontrado!")));
    // The earlier id2 must survive the refused save, and the screen must stay in change mode so
    // the user can correct the code.
    EXPECT_EQ(um(QStringLiteral("SELECT IdCEST FROM ClFiscal WHERE cdCodigo = 2")).toString(), id2);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    Q_UNUSED(id1);
}

// An NCM carried by two classifications, one without CEST: the line without CEST prints first on
// both engines.
TEST_F(ClassificacaoFiscal, RelatorioDosNcmSemCestPrimeiroNosDoisMotores)
{
    // Classification 4 repeats the NCM of classification 1 but has no CEST. As the report prints a
    // line per NCM and CEST, the two products below give two lines with the same NCM.
    insereClassificacao(4, QStringLiteral("73181500"), QStringLiteral("PARAFUSO SEM CEST"), QStringLiteral("01 - Operação tributável"),
                        QStringLiteral("01 - Operação tributável"));
    produtoNcm(12, 1, QStringLiteral("73181500"));
    produtoNcm(14, 4, QStringLiteral("73181500"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    const auto paginas = previa([t] { clica(t->BtnMdImprimir); }, QStringLiteral("FrmRelNcmCest_sem_cest.png"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBNCM")), (QStringList{"73181500", "73181500"}));
    // Database engines differ in where they sort NULL by default, so the empty CEST comes first on
    // both only if the report's order does not depend on that default.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBCEST")), (QStringList{"", "0100100"}));
}

// The report of the NCMs of active products: one line per NCM and CEST, the CST COFINS column from
// the COFINS situation, "Listados ->" with the count.
TEST_F(ClassificacaoFiscal, RelatorioDosNcm)
{
    // PIS 01 and COFINS 06 differ on purpose: a COFINS column filled from the PIS situation would
    // print 01 here.
    insereClassificacao(3, QStringLiteral("22011000"), QStringLiteral("ÁGUA MINERAL"), QStringLiteral("01 - Operação tributável"),
                  QStringLiteral("06 - Alíquota zero"));
    // Products 10 and 11 share NCM and CEST and must merge into one line. Product 13 is inactive
    // and is the only one with 73170090, so that NCM must not appear at all.
    produtoNcm(10, 3, QStringLiteral("22011000"));
    produtoNcm(11, 3, QStringLiteral("22011000"));
    produtoNcm(12, 1, QStringLiteral("73181500"));
    produtoNcm(13, 2, QStringLiteral("73170090"), QStringLiteral("N"));
    TFrmCdClassificacao* t = abre();
    ASSERT_NE(t, nullptr);
    const auto paginas = previa([t] { clica(t->BtnMdImprimir); }, QStringLiteral("FrmRelNcmCest.png"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLabel8")),
              QStringList{QStringLiteral("Relação de NCM presentes nos produtos ativos")});
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBNCM")), (QStringList{"22011000", "73181500"}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBCEST")), (QStringList{"", "0100100"}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBCSTPis")), (QStringList{"01", "01"}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBCSTCofins")), (QStringList{"06", "01"}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBPIS")), (QStringList{"1,65", "1,65"}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBCOFINS")), (QStringList{"7,60", "7,60"}));
    // The total counts printed lines, not products: three active products give two lines.
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExprListados")), QStringList{QStringLiteral("2")});
}

} // namespace
