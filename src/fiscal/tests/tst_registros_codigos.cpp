/*
 * Drives the screens for ICMS and IPI situation codes, CEST and CFOP through their buttons and
 * fields, then compares messages, modes, stored rows and event log with exact values. The tests
 * seed or empty tables before opening a screen, because the counts and lists checked later depend
 * on what was there. Messages pile up from one click to the next, so they are cleared ahead of a
 * step whose own messages are to be checked. Rights are given by tag when a screen is opened,
 * which is how the refusals are provoked.
 */
#include "fiscal/registros/CdCEST.h"
#include "fiscal/registros/cdCadCFOP.h"
#include "fiscal/registros/cdCodSitTributaria.h"
#include "frame/forms/GrupoOpcoes.h"
#include "TesteRegistrosFiscais.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace zv::teste;

namespace {

class RegistroCodigos : public TesteRegistrosFiscais {
protected:
    // The description is read as UTF-8 because the tests pass accented text; the codes are plain
    // digits.
    void cest(const char* codigo, const char* descricao)
    {
        sql(QStringLiteral("INSERT INTO TB_CEST (CEST, Descricao) VALUES (:c, :d)"),
            {{"c", QString::fromLatin1(codigo)}, {"d", QString::fromUtf8(descricao)}});
    }
    // Turns a code into the row id that other tables refer to. Should a code be repeated, MIN
    // picks the lowest id; with no such code it yields NULL.
    qint64 idCest(const char* codigo)
    {
        return um(QStringLiteral("SELECT MIN(idCEST) FROM TB_CEST WHERE CEST = :c"), {{"c", QString::fromLatin1(codigo)}}).toLongLong();
    }
};

} // namespace

// The radio group switches the list between two kinds of code told apart by length: under four
// characters at first, exactly four after option 1 is chosen.
TEST_F(RegistroCodigos, SituacoesIcmsListamPorTipoEMostramCreditoELegenda)
{
    auto* t = abre<TFrmCdCodSitTributaria>("MiSituacaoTributaria", 109, QStringLiteral("VA"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->janelaMdi()->windowTitle(), QStringLiteral("Cadastro dos códigos das situações tributárias (CST / CSOSN)"));
    filtra(t, 0, QString());
    for (const QString& c : textos(t->ADOQryConsulta, 0))
        EXPECT_LT(c.size(), 4) << c.toStdString();
    escolhe(t->RgCST, 1);
    const QStringList csosn = textos(t->ADOQryConsulta, 0);
    // Without this an empty list would pass the length and order checks below, which would have
    // nothing to compare.
    ASSERT_FALSE(csosn.isEmpty());
    for (const QString& c : csosn)
        EXPECT_EQ(c.size(), 4) << c.toStdString();
    // A sorted copy has to equal the list as shown. The codes all have four characters here, so
    // text order is also the order of their numbers.
    QStringList ordenados = csosn;
    ordenados.sort();
    EXPECT_EQ(csosn, ordenados);
    foto(t->janelaMdi(), QStringLiteral("MiSituacaoTributaria-lista.png"));

    // The credit box and the legend vary independently: 0101 shows the box and its legend ends at
    // @8, 0102 hides it and ends at @9, while 0900 shows it and still ends at @9.
    struct Caso {
        const char* codigo;
        bool credito;
        const char* fimLegenda;
    };
    // isVisibleTo takes the hidden state of the parents up to the form into account, so the data
    // page has to be the current one before the credit box is tested.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    for (const Caso& c : {Caso{"0101", true, "@8 - Alíquota do crédito de ICMS"}, Caso{"0102", false, "@9 - Desconto"},
                          Caso{"0900", true, "@9 - Desconto"}}) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsSituacaoTributaria"), QString::fromLatin1(c.codigo)));
        EXPECT_EQ(t->EdtCodigo->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(t->EdtAliqCredSN->isVisibleTo(t), c.credito);
        // A hidden box must read zero and not keep a rate from the row shown before it, here 0101.
        if (!c.credito) {
            EXPECT_EQ(t->EdtAliqCredSN->text(), QStringLiteral("0,00"));
        }
        EXPECT_TRUE(t->LblLegenda->text().endsWith(QString::fromUtf8(c.fimLegenda)));
    }
    // Checked on the last row visited, 0900: the tooltip carries the full description for when the
    // box is too narrow to show it.
    EXPECT_EQ(t->EdtDescricao->toolTip(), t->EdtDescricao->text());
    foto(t->janelaMdi(), QStringLiteral("MiSituacaoTributaria-dados.png"));
}

// The same click is made twice on the same row, first with V for tag 109 and then with VA. The
// first must be denied with the mode unchanged, the second must open the change without a message.
TEST_F(RegistroCodigos, SituacaoIcmsAlteraComODireitoDaPropriaTela)
{
    // The change right of the screen's own tag 109 is the one asked (105 grants nothing here).
    permite(105, QStringLiteral("VNAE"));
    auto* t = abre<TFrmCdCodSitTributaria>("MiSituacaoTributaria", 109, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsSituacaoTributaria"), QStringLiteral("000")));
    clica(t, "BtnMdAlterar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Padrao));
    // Closed before the second opening, which gives t a new form; the old pointer is not used
    // again.
    fecha(QStringLiteral("MiSituacaoTributaria"));

    t = abre<TFrmCdCodSitTributaria>("MiSituacaoTributaria", 109, QStringLiteral("VA"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsSituacaoTributaria"), QStringLiteral("000")));
    mensagens().limpa();
    clica(t, "BtnMdAlterar");
    EXPECT_TRUE(mensagens().textos().isEmpty());
    // Even in change mode the code and the description stay locked, so the law and the additional
    // text are the fields edited here.
    EXPECT_TRUE(t->EdtCodigo->isReadOnly());
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    digita(t->EdtLei, QStringLiteral("Lei 123"));
    t->MemoAdic->setPlainText(QStringLiteral("Valor do ICMS: @2"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Both columns are read back joined by a bar, so one comparison covers the two. A NULL in
    // either would make the whole result NULL and fail it.
    EXPECT_EQ(um(QStringLiteral("SELECT dsLei || '|' || MemoAdic FROM CodigoST WHERE dsSituacaoTributaria = '000'")).toString(),
              QStringLiteral("Lei 123|Valor do ICMS: @2"));
    // One entry in all: the denied attempt left none. The text is compared letter by letter, so a
    // change to its wording in the screen has to be made here too.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de situção Tributaria|000|7|7")});

    // Neither a new row nor a deletion.
    for (const char* b : {"BtnMdNovo", "BtnMdExcluir"}) {
        mensagens().limpa();
        clica(t, b);
        // The wording is left open here; what counts is that each button answers with a single
        // message.
        EXPECT_EQ(mensagens().textos().size(), 1) << b;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CodigoST WHERE dsSituacaoTributaria = '000'")).toInt(), 1);
}

// With no row to show, opening must neither raise a message nor leave the credit box visible. The
// table is emptied before the screen opens, so its first load already finds nothing.
TEST_F(RegistroCodigos, SituacaoComListaVaziaDeixaOsCamposVazios)
{
    sql(QStringLiteral("DELETE FROM CodigoST"));
    auto* t = abre<TFrmCdCodSitTributaria>("MiSituacaoTributaria", 109);
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_TRUE(t->EdtCodigo->text().isEmpty());
    EXPECT_FALSE(t->EdtAliqCredSN->isVisibleTo(t));
}

// This screen refuses insert, change and delete with a message of its own for each, and enters
// neither edit mode.
TEST_F(RegistroCodigos, SituacoesIpiSoMostram)
{
    auto* t = abre<TFrmCdCodSitTributariaIPI>("MiSituacaoTributariaIPI", 109);
    ASSERT_NE(t, nullptr);
    // Part of the text in lower case is enough to find "Entrada isenta".
    filtra(t, 1, QStringLiteral("entrada isen"));
    EXPECT_EQ(textos(t->ADOQryConsulta, 0), QStringList{QStringLiteral("02")});
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("Entrada isenta"));
    for (const auto& [b, texto] : {std::pair{"BtnMdNovo", "Não é permitida a inclusão de um novo registro!"},
                                   std::pair{"BtnMdAlterar", "Não é permitida a alteração desse registro!"},
                                   std::pair{"BtnMdExcluir", "Não é possível excluir esta Situação Tributária!"}}) {
        mensagens().limpa();
        clica(t, b);
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(texto)}) << b;
        EXPECT_FALSE(estado(t, TFrmMdCadastro::Novo) || estado(t, TFrmMdCadastro::Alterar));
    }
    // Read after the three clicks, so it shows that neither the change nor the delete touched the
    // row.
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao FROM CodigoStIPI WHERE dsStIPI = '02'")).toString(), QStringLiteral("Entrada isenta"));
}

// With the view right alone, each of the three buttons must be denied before the screen changes
// mode or unlocks the code.
TEST_F(RegistroCodigos, CestPedeOsDireitosDaEtiqueta112)
{
    cest("1700100", "Água mineral");
    auto* t = abre<TfrmCEST>("miCEST", 112, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->janelaMdi()->windowTitle(), QStringLiteral("Código Especificador da Substituição Tributária (CEST)"));
    for (const char* b : {"BtnMdNovo", "BtnMdAlterar", "BtnMdExcluir"}) {
        SCOPED_TRACE(b);
        mensagens().limpa();
        clica(t, b);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_TRUE(estado(t, TFrmMdCadastro::Padrao));
        EXPECT_TRUE(t->EdtCEST->isReadOnly());
    }
    // Relies on the table holding nothing but the row seeded above; a count of 1 then means no
    // insert and no delete went through.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TB_CEST")).toInt(), 1);
}

// Follows one session through a refused insert, its correction, a refused change and its
// correction. A refusal keeps the mode, which lets the test fix the code and save again without
// starting over.
TEST_F(RegistroCodigos, CestSemCodigoRepetidoNaInclusaoNemNaAlteracao)
{
    cest("1700100", "Água mineral");
    cest("0100100", "Cerveja");
    auto* t = abre<TfrmCEST>("miCEST", 112);
    ASSERT_NE(t, nullptr);
    // The description matches anywhere, accents and case aside.
    filtra(t, 1, QStringLiteral("agua"));
    EXPECT_EQ(textos(t->ADOQryConsulta, 1), QStringList{QStringLiteral("1700100")});
    // Both codes contain "01", since 1700100 has it in the middle. Finding just 0100100 shows that
    // the code is matched from its beginning, unlike the description.
    filtra(t, 0, QStringLiteral("01"));
    EXPECT_EQ(textos(t->ADOQryConsulta, 1), QStringList{QStringLiteral("0100100")});
    foto(t->janelaMdi(), QStringLiteral("miCEST-lista.png"));

    clica(t, "BtnMdNovo");
    preenche(t->EdtCEST, QStringLiteral("1700100"));
    t->MmoDescricao->setPlainText(QStringLiteral("Outra"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código CEST já existe!")});
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Novo));
    // Just the code is replaced; the description typed before the refusal is still in the box and
    // is saved with it.
    t->EdtCEST->setText(QStringLiteral("2800100"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});

    // A change onto another row's code is refused; keeping its own code is no repetition.
    filtra(t, 0, QString());
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("CEST"), QStringLiteral("0100100")));
    clica(t, "BtnMdAlterar");
    t->EdtCEST->setText(QStringLiteral("1700100"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código CEST já existe!")});
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Alterar));
    // Back to the row's own code, which the duplicate check must not count against it, while the
    // description really changes.
    t->EdtCEST->setText(QStringLiteral("0100100"));
    t->MmoDescricao->setPlainText(QStringLiteral("Cerveja de malte"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Three distinct codes remain: the two seeded and the one inserted. Neither refused save left
    // a row behind.
    EXPECT_EQ(coluna(QStringLiteral("SELECT CEST FROM TB_CEST ORDER BY CEST")),
              (QStringList{QStringLiteral("0100100"), QStringLiteral("1700100"), QStringLiteral("2800100")}));
    EXPECT_EQ(um(QStringLiteral("SELECT Descricao FROM TB_CEST WHERE CEST = '0100100'")).toString(), QStringLiteral("Cerveja de malte"));
    // Two entries for four saves, because the refused ones are not logged.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Inclusão de CEST|2800100|7|7"), QStringLiteral("Alteração de CEST|0100100|7|7")}));
    foto(t->janelaMdi(), QStringLiteral("miCEST-dados.png"));
}

// An official CEST text pasted past what the description keeps is cut to its 512 characters, and
// the user is told so before saving, instead of losing its tail unseen.
TEST_F(RegistroCodigos, DescricaoColadaAlemDoMaximoAvisaOCorte)
{
    auto* t = abre<TfrmCEST>("miCEST", 112);
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    preenche(t->EdtCEST, QStringLiteral("1200700"));
    QString oficial;
    // Repeats the sentence until it reaches at least 600 characters, and the cut below makes it
    // exactly 600. The message must then report 600 - 512 = 88 characters left out.
    while (oficial.size() < 600)
        oficial += QStringLiteral("Água mineral, gaseificada ou não, ");
    oficial = oficial.left(600);
    QApplication::clipboard()->setText(oficial);
    t->MmoDescricao->setFocus();
    processa();
    mensagens().limpa();
    // Pasted with the keyboard, since setting the text from code would not go through the paste
    // that has to warn.
    tecla(t->MmoDescricao, Qt::Key_V, Qt::ControlModifier);
    processa();
    EXPECT_EQ(t->MmoDescricao->toPlainText(), oficial.left(512));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O texto colado passa de 512 caracteres, o máximo do campo "
                                                               "\"Descrição\": os 88 caracteres finais não foram incluídos.")});
}

// A CEST used by a fiscal classification stays, while an unused one goes. Both deletes run on the
// same screen, so the first refusal must not block the second.
TEST_F(RegistroCodigos, CestDeUmaClassificacaoNaoEExcluido)
{
    cest("1700100", "Água mineral");
    cest("0100100", "Cerveja");
    // The classification points to the CEST by row id, not by code, hence the lookup.
    sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, IdCEST) VALUES (1, '22011000', :id)"),
        {{"id", idCest("1700100")}});
    auto* t = abre<TfrmCEST>("miCEST", 112);
    ASSERT_NE(t, nullptr);
    filtra(t, 0, QString());
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("CEST"), QStringLiteral("1700100")));
    clica(t, "BtnMdExcluir");
    // The question comes first and the refusal after it, so the use of the code is reported only
    // once the user has confirmed.
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Confirma a exclusão deste CEST?"), QStringLiteral("Não é possível excluir este CEST!")}));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("CEST"), QStringLiteral("0100100")));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código CEST excluído com sucesso!"));
    EXPECT_EQ(coluna(QStringLiteral("SELECT CEST FROM TB_CEST")), QStringList{QStringLiteral("1700100")});
    // The refused delete leaves no entry; the one for 0100100 stands alone.
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de CEST|0100100|7|7")});
}

// Takes one CFOP through its whole life: insert, change, two refused deletes and a delete that
// succeeds. The table is emptied first, so later reads can go without a WHERE and the counts are
// exact.
TEST_F(RegistroCodigos, CfopComZerosTravadoNaAlteracaoENaoExcluidoComLancamento)
{
    sql(QStringLiteral("DELETE FROM CFOP"));
    auto* t = abre<TFrmCdCadastroCFOP>("MiCdCFOP", 113);
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    EXPECT_TRUE(t->ChkAlterarEstoque->isChecked());
    preenche(t->EdtCod, QStringLiteral("102"));
    // Leaving the box pads the code to four digits, 102 becoming 0102, and that is the form later
    // steps search for.
    EXPECT_EQ(t->EdtCod->text(), QStringLiteral("0102"));
    digita(t->EdtDescricao, QStringLiteral("compra p/ revenda"));
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("COMPRA P/ REVENDA"));
    digita(t->EdtNatureza, QStringLiteral("compra"));
    foto(t->janelaMdi(), QStringLiteral("MiCdCFOP-dados.png"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // The flag is cast to text so that it can be joined with the others. The gap between the first
    // two bars is cdSubCFOP, which was not filled in.
    EXPECT_EQ(um(QStringLiteral("SELECT cdCFOP || '|' || cdSubCFOP || '|' || dsCFOP || '|' || dsCFOP_Sai_na_Nota || '|' || "
                                "CAST(FL_AlterarEstoque AS VARCHAR(2)) FROM CFOP"))
                  .toString(),
              QStringLiteral("0102||COMPRA P/ REVENDA|COMPRA|1"));

    // A missing required field keeps the entry.
    clica(t, "BtnMdNovo");
    preenche(t->EdtCod, QStringLiteral("5102"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Novo));
    // The refused insert is still open, so it is cancelled before the list is moved to 0102.
    clica(t, "BtnMdCancelar");

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdCFOP"), QStringLiteral("0102")));
    clica(t, "BtnMdAlterar");
    EXPECT_TRUE(t->EdtCod->isReadOnly());
    t->ChkAlterarEstoque->setChecked(false);
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(um(QStringLiteral("SELECT FL_AlterarEstoque FROM CFOP WHERE cdCFOP = '0102'")).toInt(), 0);

    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsCFOP) VALUES ('100', 1, 'C', '0102')"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    // A single message: here the use is checked before the question is asked, the reverse of the
    // CEST screen.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CFOP não pode ser excluída pois existem registros relacionados a ele!")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CFOP")).toInt(), 1);
    // An item of a launch carries it too.
    sql(QStringLiteral("DELETE FROM Lancto"));
    // The launch itself was removed just above, so this item alone has to be enough to refuse the
    // delete.
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, dsCFOP) VALUES ('100', 1, 'C', '0102')"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CFOP não pode ser excluída pois existem registros relacionados a ele!")});
    sql(QStringLiteral("DELETE FROM IteLcto"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    // With both tables clear of the code, the question appears and the delete goes through.
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Confirma a exclusão deste CFOP?"), QStringLiteral("CFOP excluído com sucesso!")}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM CFOP")).toInt(), 0);
    // Three entries for the whole session: the cancelled insert and the two refused deletes are
    // not logged.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Inclusão de CFOP|0102|7|7"), QStringLiteral("Alteração de CFOP|0102|7|7"),
                                      QStringLiteral("Exclusão de CFOP|0102|7|7")}));
}

// The NULL is written before the screen opens, so the row is loaded with it. It must show as
// checked, the same as a stored 1.
TEST_F(RegistroCodigos, CfopListaPelaDescricaoENuloAlteraEstoque)
{
    sql(QStringLiteral("UPDATE CFOP SET FL_AlterarEstoque = NULL WHERE cdCFOP = '5102'"));
    auto* t = abre<TFrmCdCadastroCFOP>("MiCdCFOP", 113);
    ASSERT_NE(t, nullptr);
    filtra(t, 3, QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA"));
    const QStringList codigos = textos(t->ADOQryConsulta, 0);
    // Also makes sure the loop below has at least one row to check.
    EXPECT_TRUE(codigos.contains(QStringLiteral("5102")));
    for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
        EXPECT_TRUE(t->ADOQryConsulta->index(i, 2).data().toString().startsWith(QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA")));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdCFOP"), QStringLiteral("5102")));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    // A missing flag means the stock is changed, so a box left unchecked here would misstate the
    // row and could be saved as 0.
    EXPECT_TRUE(t->ChkAlterarEstoque->isChecked());
}
