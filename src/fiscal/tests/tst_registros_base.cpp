/*
 * Runs the same user steps over four tax registry screens, taken from one table that says how to
 * seed, find, focus and delete a row on each. The fixture inserts the row and opens the screen,
 * the test clicks and types, and the outcome is read from the messages, the screen's mode, its
 * list and the database. A second table adds an edit per screen, matched to the first by item
 * name. Seeded keys are reused between passes, so a pass has to leave its row deleted before the
 * next one inserts it. The last test instead hands callbacks for one screen to a shared checker.
 */
#include "fiscal/registros/CdAliquota.h"
#include "fiscal/registros/CdCEST.h"
#include "fiscal/registros/cdAliquotaIPI.h"
#include "fiscal/registros/cdCNAE.h"
#include "fiscal/registros/cdCadCFOP.h"
#include "TesteRegistrosFiscais.h"
#include "RegraDaCopia.h"
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

using namespace zv::teste;

// What the tax registries share through their base, checked on every screen that has it: the
// key given only on an insert, a change of a row gone meanwhile, and a delete the user declines.

namespace {

// The item and tag open the screen. The seed and the question are read as UTF-8, but table, column
// and value as Latin-1, so those three have to stay plain ASCII.
struct Registro {
    const char* item;
    int tag;
    // One row, its table and how the list finds it.
    const char* semeia;
    const char* tabela;
    // Table and column names cannot be bound as SQL parameters, so they are spliced into the
    // statement text.
    const char* coluna;
    const char* valor;
    // The key's widgets, and where the focus goes on an insert and on a change.
    std::function<QList<QWidget*>(QWidget*)> chave;
    // The widgets are given as functions because they exist only once the screen is open, long
    // after this table is built.
    std::function<QWidget*(QWidget*)> focoInclusao;
    std::function<QWidget*(QWidget*)> focoAlteracao;
    // The delete's question.
    const char* pergunta;
};

// Lets a lambda written for the concrete form be stored in a std::function that takes any QWidget.
// The static_cast checks nothing at run time, so T has to be the class that the row's item really
// opens.
template <class T, class F>
auto de(F f)
{
    return [f](QWidget* w) { return f(static_cast<T*>(w)); };
}

// The list is built on the first call and the same object is returned from then on. A search may
// therefore take begin() and end() from two separate calls and still walk one list.
const QList<Registro>& registrosDaBase()
{
    static const QList<Registro> r{
        {"MiAliquotas", 108,
         "INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida) "
         "VALUES ('Z9', 'C', 17, 0, 0, 0)",
         "Aliquotas", "dsCodTributacao", "Z9",
         de<TFrmCdAliquota>([](TFrmCdAliquota* t) { return QList<QWidget*>{t->EdtCodigo, t->RGSituacaoDados}; }),
         // The situation comes first on the page.
         de<TFrmCdAliquota>([](TFrmCdAliquota* t) -> QWidget* {
             // The focus lands on a button inside the group, not on the group itself, so the
             // button is looked up by its object name.
             return acha<QRadioButton>(t->RGSituacaoDados, QStringLiteral("RGSituacaoDadosItem0"));
         }),
         de<TFrmCdAliquota>([](TFrmCdAliquota* t) -> QWidget* { return t->EdtAliquota; }),
         "Confirma a exclusão desta alíquota?"},
        {"MiAliquotasIPI", 108,
         "INSERT INTO AliquotasIPI (dsCodTributacao, vlValor, nrReducao, vlAliquotaReduzida) VALUES ('Z9', 5, 0, 0)",
         "AliquotasIPI", "dsCodTributacao", "Z9",
         de<TFrmCdAliquotaIPI>([](TFrmCdAliquotaIPI* t) { return QList<QWidget*>{t->EdtCodigo}; }),
         de<TFrmCdAliquotaIPI>([](TFrmCdAliquotaIPI* t) -> QWidget* { return t->EdtCodigo; }),
         de<TFrmCdAliquotaIPI>([](TFrmCdAliquotaIPI* t) -> QWidget* { return t->EdtAliquota; }),
         "Confirma a exclusão desta alíquota?"},
        {"CNAE1", 822, "INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag) VALUES ('9999999', 'ATIVIDADE DE TESTE', 0)", "CNAE", "cdCNAE",
         "9999999", de<TfrmCadCNAE>([](TfrmCadCNAE* t) { return QList<QWidget*>{t->EdtCodigo}; }),
         de<TfrmCadCNAE>([](TfrmCadCNAE* t) -> QWidget* { return t->EdtCodigo; }),
         de<TfrmCadCNAE>([](TfrmCadCNAE* t) -> QWidget* { return t->EdtDescricao; }), "Confirma a exclusão deste codigo de atividade?"},
        {"MiCdCFOP", 113,
         "INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota) VALUES ('5999', '', 'OUTRA SAIDA', 'OUTRA SAIDA')", "CFOP",
         "cdCFOP", "5999", de<TFrmCdCadastroCFOP>([](TFrmCdCadastroCFOP* t) { return QList<QWidget*>{t->EdtCod, t->EdtSub}; }),
         de<TFrmCdCadastroCFOP>([](TFrmCdCadastroCFOP* t) -> QWidget* { return t->EdtCod; }),
         de<TFrmCdCadastroCFOP>([](TFrmCdCadastroCFOP* t) -> QWidget* { return t->EdtDescricao; }), "Confirma a exclusão deste CFOP?"},
    };
    return r;
}

class RegistroBase : public TesteRegistrosFiscais {
protected:
    // Works through the base form type, which is what lets one loop drive four different screens.
    // The result is null when the screen did not open, so callers assert on it before going on.
    TFrmMdCadastro* abreRegistro(const Registro& r)
    {
        // Seeded before the screen opens, and with a plain INSERT: a row left over from an earlier
        // pass would meet the same key again.
        sql(QString::fromUtf8(r.semeia));
        auto* t = abre<TFrmMdCadastro>(r.item, r.tag);
        if (t)
            t->AtualizaConsulta();
        return t;
    }
    // The seeded row: whether it is there, and taking it away.
    bool existe(const Registro& r)
    {
        // Exactly one row counts as there: with two rows of the same key this answers false, just
        // as with none.
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v").arg(QString::fromLatin1(r.tabela), QString::fromLatin1(r.coluna)),
                  {{"v", QString::fromLatin1(r.valor)}})
                   .toInt()
            == 1;
    }
    // Also plays the other station when a test needs the row gone behind the screen's back. With
    // the row already deleted the statement simply matches nothing.
    void apaga(const Registro& r)
    {
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 = :v").arg(QString::fromLatin1(r.tabela), QString::fromLatin1(r.coluna)),
            {{"v", QString::fromLatin1(r.valor)}});
    }
    // A line edit is locked by being read-only and may still be enabled, so its enabled state
    // would tell nothing. Other key widgets, such as the situation group of the ICMS rate, are
    // judged by being disabled.
    static bool travado(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->isReadOnly();
        return !w->isEnabled();
    }
};

// Walks one screen from insert to cancel to change. The key has to be open in the first step and
// locked in the other two, so the cancel must lock again what the insert opened.
TEST_F(RegistroBase, AChaveSoSeDigitaNaInclusaoEOFocoVaiAoCampoDeCadaModo)
{
    for (const Registro& r : registrosDaBase()) {
        SCOPED_TRACE(r.item);
        TFrmMdCadastro* t = abreRegistro(r);
        ASSERT_NE(t, nullptr);

        clica(t, "BtnMdNovo");
        for (QWidget* w : r.chave(t))
            EXPECT_FALSE(travado(w)) << qPrintable(w->objectName());
        EXPECT_EQ(QApplication::focusWidget(), r.focoInclusao(t))
            << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
        clica(t, "BtnMdCancelar");
        for (QWidget* w : r.chave(t))
            EXPECT_TRUE(travado(w)) << qPrintable(w->objectName());

        // Puts the list on the seeded row, so that the change below opens that row and the one
        // deleted at the end is the one tested.
        ASSERT_TRUE(t->LocalizaConsulta(QString::fromLatin1(r.coluna), QString::fromLatin1(r.valor)));
        clica(t, "BtnMdAlterar");
        ASSERT_TRUE(estado(t, TFrmMdCadastro::Alterar));
        for (QWidget* w : r.chave(t))
            EXPECT_TRUE(travado(w)) << qPrintable(w->objectName());
        EXPECT_EQ(QApplication::focusWidget(), r.focoAlteracao(t));
        clica(t, "BtnMdCancelar");
        fecha(QString::fromLatin1(r.item));
        apaga(r);
    }
}

// A change saved from the row as the list loaded it: what another station did meanwhile to another
// field stays; the same field changed elsewhere, or the row deleted, refuses the save with nothing
// written; the screen then shows what is stored.
struct Edicao {
    // Must equal an item of registrosDaBase(), where the test gets the table, key column and key
    // value for this edit.
    const char* item;
    // The box the user types into, what he types, and the column and stored value it makes.
    std::function<QLineEdit*(QWidget*)> campo;
    const char* digitado;
    const char* coluna;
    const char* gravado;
    // Another column another station changes meanwhile, to this value.
    const char* outraColuna;
    // Goes into the UPDATE without quotes, so it has to be a number. Where the seed sets the
    // column, the value differs from it: vlAliqFCP goes from 0 to 2, for instance.
    const char* outroValor;
};

const QList<Edicao>& edicoesDaBase()
{
    static const QList<Edicao> e{
        {"MiAliquotas", de<TFrmCdAliquota>([](TFrmCdAliquota* t) { return t->EdtAliquota; }), "19", "vlValor", "19",
         "vlAliqFCP", "2"},
        {"MiAliquotasIPI", de<TFrmCdAliquotaIPI>([](TFrmCdAliquotaIPI* t) { return t->EdtAliquota; }), "6", "vlValor", "6",
         "nrReducao", "1"},
        {"CNAE1", de<TfrmCadCNAE>([](TfrmCadCNAE* t) { return t->EdtDescricao; }), "NOVA ATIVIDADE", "dsCNAE",
         "NOVA ATIVIDADE", "dsFlag", "1"},
        {"MiCdCFOP", de<TFrmCdCadastroCFOP>([](TFrmCdCadastroCFOP* t) { return t->EdtDescricao; }), "NOVA SAIDA", "dsCFOP",
         "NOVA SAIDA", "FL_AlterarEstoque", "0"},
    };
    return e;
}

// Sixteen passes, four screens by four cases. In each one the row is loaded and typed over first,
// then the other station acts, and the save comes last; any other order would not put the foreign
// change between load and save.
TEST_F(RegistroBase, AlteracaoGravaSoOQueOUsuarioMudouEMantemOQueOutraEstacaoFez)
{
    // The trace prints the case as a number from 0, so "caso 2" is MesmoCampo.
    enum class Outra { Nada, OutroCampo, MesmoCampo, Exclui };
    for (const Edicao& e : edicoesDaBase()) {
        // Wrapped in QByteArray to compare the characters; two const char* would be compared by
        // address.
        const Registro& r = *std::find_if(registrosDaBase().begin(), registrosDaBase().end(),
                                          [&](const Registro& x) { return QByteArray(x.item) == e.item; });
        for (const Outra caso : {Outra::Nada, Outra::OutroCampo, Outra::MesmoCampo, Outra::Exclui}) {
            SCOPED_TRACE(std::string(e.item) + " caso " + std::to_string(int(caso)));
            TFrmMdCadastro* t = abreRegistro(r);
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->LocalizaConsulta(QString::fromLatin1(r.coluna), QString::fromLatin1(r.valor)));
            clica(t, "BtnMdAlterar");
            preenche(e.campo(t), QString::fromUtf8(e.digitado));
            // Shared by the other station's statements and by the reads after the save. The
            // leading space matters, since it is appended directly: "DELETE FROM Aliquotas" + "
            // WHERE dsCodTributacao = 'Z9'".
            const QString onde = QStringLiteral(" WHERE %1 = '%2'").arg(QString::fromLatin1(r.coluna), QString::fromLatin1(r.valor));
            const QString tabela = QString::fromLatin1(r.tabela);
            // The other station's step, committed between the load and the save.
            QSqlQuery outra(outraEstacao());
            if (caso == Outra::OutroCampo)
                ASSERT_TRUE(outra.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabela, QString::fromLatin1(e.outraColuna),
                                                                                  QString::fromLatin1(e.outroValor)) + onde));
            // The quoted 77 serves the rate columns and the text columns alike, and differs from
            // both the seeded and the typed values.
            if (caso == Outra::MesmoCampo)
                ASSERT_TRUE(outra.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabela, QString::fromLatin1(e.coluna),
                                                                                  QStringLiteral("'77'")) + onde));
            if (caso == Outra::Exclui)
                ASSERT_TRUE(outra.exec(QStringLiteral("DELETE FROM %1").arg(tabela) + onde));
            // Drops earlier messages, so that the text compared below comes from the save alone.
            mensagens().limpa();
            clica(t, "BtnMdSalvar");
            const QString texto = mensagens().textos().join(QLatin1Char('|'));
            // Holds in the four cases: a refused save leaves the change mode just as a good one
            // does.
            EXPECT_FALSE(estado(t, TFrmMdCadastro::Alterar));
            // In the Exclui case no row is left to read, and neither of these two values is looked
            // at.
            const QVariant gravado = um(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(e.coluna), tabela) + onde);
            const QVariant outro = um(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(e.outraColuna), tabela) + onde);
            switch (caso) {
            case Outra::Nada:
            case Outra::OutroCampo:
                EXPECT_EQ(texto, QStringLiteral("Alteração Ok!"));
                EXPECT_TRUE(zv::db::valoresIguais(gravado, QString::fromUtf8(e.gravado))) << gravado.toString().toStdString();
                if (caso == Outra::OutroCampo)
                    EXPECT_TRUE(zv::db::valoresIguais(outro, QString::fromLatin1(e.outroValor))) << outro.toString().toStdString();
                break;
            // Only the opening words and leading digits are compared, so one check fits a
            // description showing 77 and a rate shown with decimals.
            case Outra::MesmoCampo:
                EXPECT_TRUE(texto.startsWith(QStringLiteral("Outra estação alterou"))) << texto.toStdString();
                EXPECT_TRUE(zv::db::valoresIguais(gravado, QStringLiteral("77"))) << gravado.toString().toStdString();
                // The screen shows what is stored now.
                EXPECT_TRUE(e.campo(t)->text().startsWith(QStringLiteral("77"))) << e.campo(t)->text().toStdString();
                break;
            case Outra::Exclui:
                EXPECT_TRUE(texto.startsWith(QStringLiteral("Outra estação excluiu"))) << texto.toStdString();
                EXPECT_FALSE(existe(r));
                break;
            }
            // The next case seeds this same key again, so the screen is closed and the row removed
            // here.
            fecha(QString::fromLatin1(r.item));
            apaga(r);
        }
    }
}

// Nothing is typed between the change and the save, so the missing row has to be noticed even when
// no field differs.
TEST_F(RegistroBase, AlteracaoDeLinhaQueSumiuCancelaEDizPorQueSemAvisarSucesso)
{
    for (const Registro& r : registrosDaBase()) {
        SCOPED_TRACE(r.item);
        TFrmMdCadastro* t = abreRegistro(r);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->LocalizaConsulta(QString::fromLatin1(r.coluna), QString::fromLatin1(r.valor)));
        clica(t, "BtnMdAlterar");
        ASSERT_TRUE(estado(t, TFrmMdCadastro::Alterar));
        // Another station deletes the row while it is being changed.
        apaga(r);
        // Counted after the delete but before the save, while the list still holds the row as it
        // was loaded. If 10 are listed here, 9 must be listed afterwards.
        const int listadas = t->ADOQryConsulta->rowCount();
        mensagens().limpa();
        clica(t, "BtnMdSalvar");
        // Asserted before front() is called, which needs a list that is not empty. Exactly one
        // message also rules out a success notice after the refusal.
        ASSERT_EQ(mensagens().textos().size(), 1);
        EXPECT_TRUE(mensagens().textos().front().startsWith(QStringLiteral("Outra estação excluiu")))
            << mensagens().textos().front().toStdString();
        EXPECT_FALSE(estado(t, TFrmMdCadastro::Alterar));
        EXPECT_FALSE(existe(r));
        // Listed again: the row gone is no longer shown.
        EXPECT_EQ(t->ADOQryConsulta->rowCount(), listadas - 1);
        fecha(QString::fromLatin1(r.item));
    }
}

TEST_F(RegistroBase, ExclusaoRecusadaPeloUsuarioNaoApagaNemAvisa)
{
    for (const Registro& r : registrosDaBase()) {
        SCOPED_TRACE(r.item);
        TFrmMdCadastro* t = abreRegistro(r);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->LocalizaConsulta(QString::fromLatin1(r.coluna), QString::fromLatin1(r.valor)));
        // The event log is compared with its state before the click, so entries made earlier do
        // not matter.
        const QStringList antes = eventos();
        const int listadas = t->ADOQryConsulta->rowCount();
        mensagens().limpa();
        // The answer is set before the click because the question is asked, and answered, while
        // the click is being handled.
        mensagens().responde({false});
        clica(t, "BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(r.pergunta)});
        EXPECT_TRUE(existe(r));
        EXPECT_EQ(eventos(), antes);
        EXPECT_EQ(t->ADOQryConsulta->rowCount(), listadas);
        apaga(r);
        fecha(QString::fromLatin1(r.item));
    }
}

} // namespace

// The rule at each moment a tax registry has (list read, row opened, refused save), on the ICMS
// rate: the page and the copy its save compares with come from the read made when the row opens;
// after a refusal the page shows what is stored and the next save keeps the other station's FCP.
TEST_F(RegistroBase, RegraDaCopiaEmCadaMomento)
{
    // Shared by reference with the callbacks below: abreLista sets it, fecha clears it, and the
    // others use it in between.
    TFrmCdAliquota* t = nullptr;
    // Hides the fixture's fecha inside this test. With no screen open it does nothing, so restaura
    // can call it before the first opening.
    const auto fecha = [&t] {
        if (!t)
            return;
        t->close();
        processa();
        // An object released with deleteLater is destroyed only when this event is delivered.
        // Sending it here gets the old form out of the way before another one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t = nullptr;
    };
    // Gives the stored number in the form the page uses, so 18 becomes "18,00" and can be compared
    // as text.
    const auto numero = [this](const char* coluna) {
        return zv::formataNumero(
            um(QStringLiteral("SELECT %1 FROM Aliquotas WHERE dsCodTributacao = 'Z9'").arg(QString::fromLatin1(coluna))).toDouble(), 2,
            false);
    };
    TelaSobARegra aliquota{"alíquota"};
    // Closes the screen before replacing the row, so no open form holds a copy of the old one. The
    // rate starts again at 17, which has to agree with original below.
    aliquota.restaura = [&] {
        fecha();
        sql(QStringLiteral("DELETE FROM Aliquotas WHERE dsCodTributacao = 'Z9'"));
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida) "
                           "VALUES ('Z9', 'C', 17, 0, 0, 0)"));
    };
    aliquota.abreLista = [&] {
        t = abre<TFrmCdAliquota>("MiAliquotas", 108);
        ASSERT_NE(t, nullptr);
        t->AtualizaConsulta();
    };
    aliquota.abreRegistro = [&] { abreComMouse(t, QStringLiteral("dsCodTributacao"), QStringLiteral("Z9")); };
    aliquota.mostrado = [&] { return t->EdtAliquota->text(); };
    // Enters the change mode anew on each call; the copy that its save compares with is therefore
    // the one the screen holds at that moment.
    aliquota.alteraESalva = [&](const QString& v) {
        clica(t, "BtnMdAlterar");
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        substitui(t->EdtAliquota, v);
        clica(t, "BtnMdSalvar");
    };
    // DoUsuario hits the rate the user is editing, which is the conflict; the other choice hits
    // the FCP, which must survive the user's save. The text is turned into a number before
    // binding, "12,00" into 12.
    aliquota.outraEstacao = [&](Campo c, const QString& v) {
        zv::db::executa(outraEstacao(),
                        c == Campo::DoUsuario ? QStringLiteral("UPDATE Aliquotas SET vlValor = :v WHERE dsCodTributacao = 'Z9'")
                                              : QStringLiteral("UPDATE Aliquotas SET vlAliqFCP = :v WHERE dsCodTributacao = 'Z9'"),
                        {{"v", zv::Currency::deTexto(v).paraDouble()}});
    };
    aliquota.gravado = [&](Campo c) { return numero(c == Campo::DoUsuario ? "vlValor" : "vlAliqFCP"); };
    aliquota.recusa = [] { return zv::db::mensagemCopiaAlterada(QStringLiteral("a alíquota Z9")); };
    aliquota.original = QStringLiteral("17,00");
    // The seven amounts, from 17,00 to 3,00, are all different, so a wrong number on the page or
    // in the table tells which write it came from.
    aliquota.usuario[0] = QStringLiteral("18,00");
    aliquota.usuario[1] = QStringLiteral("19,00");
    aliquota.outraMesmo[0] = QStringLiteral("12,00");
    aliquota.outraMesmo[1] = QStringLiteral("7,00");
    aliquota.outraOutro[0] = QStringLiteral("2,00");
    aliquota.outraOutro[1] = QStringLiteral("3,00");
    aliquota.sucesso = QStringLiteral("Alteração Ok!");
    // The callbacks run inside this call. They capture locals by reference, so they must not be
    // kept beyond this test.
    confereRegraDaCopia(aliquota, mensagens());
    fecha();
}
