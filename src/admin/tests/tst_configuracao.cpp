/*
 * Drives the settings screen through its real widgets and checks what a save leaves in the
 * database, the login copy and the audit log. The saving tests share one path: seed the
 * Configuracao row with SQL or grava(), open the screen with abre(), enter edit mode with
 * altera(), change controls, call salva(), then read the row back with coluna(), other tables with
 * um() and the boxes shown with mensagens(). A successful save returns the screen to browse mode,
 * so altera() has to come again before another change. Answers to question boxes are queued with
 * responde() before the click or save that raises them. Other tests cover the rules applied while
 * typing, the section tree, the technician's password and the choice of a certificate.
 */
#include "admin/RegistroAdmin.h"
#include "admin/configuracao/CamposConfiguracao.h"
#include "admin/configuracao/Configurar.h"
#include "admin/configuracao/FerramentasConfiguracao.h"
#include "admin/configuracao/GravacaoConfiguracao.h"
#include "admin/configuracao/ModeloConfiguracao.h"
#include "CertificadosTeste.h"
#include "TesteConfiguracao.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "frame/shell/LimiteTentativas.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Escritas.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/util/Cifra.h"
#include "platform/nfe/ComponenteNfe.h"
#include "platform/nfe/DlgCertificados.h"

#include <QApplication>
#include <QBuffer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QXmlStreamReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QKeyEvent>
#include <QTreeWidget>
#include <tuple>

using namespace zv::teste;
namespace cfg = zv::configuracao;
namespace tela = zv::admin::configuracao;

namespace {

// A default QVariant answers true to isNull(), so it stands for SQL NULL in the case table, both
// as seeded and as expected value.
QVariant valorNulo() { return QVariant(); }

// Stored values compare by meaning: null with null, numbers as numbers, texts exactly.
bool mesmoValor(const QVariant& obtido, const QVariant& esperado)
{
    // Nulls are settled first because a null QVariant converts to an empty text and to 0; without
    // this step NULL would pass as equal to '' or to 0.
    if (esperado.isNull() || obtido.isNull())
        return esperado.isNull() == obtido.isNull();
    // The expected value's type picks the comparison. An expected text " " therefore differs from
    // "", while an expected number 1 also accepts a column that comes back as the text "1".
    if (esperado.typeId() == QMetaType::QString)
        return obtido.toString() == esperado.toString();
    // qFuzzyCompare() uses a relative tolerance, which is useless when one side is 0. Adding 1 to
    // both sides compares 0 and 0.0 as 1 and 1, and leaves 2.5 against 2.5 as 3.5 against 3.5.
    return qFuzzyCompare(obtido.toDouble() + 1, esperado.toDouble() + 1);
}

// The audit document: the root's name and, per <row>, its elements by name; `ok` false when the
// text is no well-formed document.
struct Auditoria {
    // Stays false unless le() reaches the end of the text without a reader error and has seen a
    // root element.
    bool ok = false;
    QString raiz;
    // One hash per row element, in document order. value() gives an empty text both for an empty
    // element and for a missing one, so tests that care about absence ask contains().
    QList<QHash<QString, QString>> linhas;
};
// Walks the document with a depth counter: 1 is the root, 2 a row, 3 a column inside the row. For
// a root holding one row with nmEmpresa and dsCSC, the result has one hash with two entries.
Auditoria le(const QString& xml)
{
    Auditoria a;
    QXmlStreamReader r(xml);
    int nivel = 0;
    QString elemento;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++nivel;
            // At depth 3 readElementText() also consumes the column's end tag, so the loop never
            // sees that tag and the depth is lowered by hand. Without this the next column would
            // count as depth 4 and be lost. The order in which insert()'s two arguments are
            // evaluated does not matter, as the reader then stands on an end element of the same
            // name. A column with a child element raises a reader error.
            if (nivel == 1)
                a.raiz = r.name().toString();
            else if (nivel == 2)
                a.linhas.append(QHash<QString, QString>());
            else if (nivel == 3)
                a.linhas.last().insert(r.name().toString(), r.readElementText()), --nivel;
        } else if (r.isEndElement()) {
            --nivel;
        }
    }
    // atEnd() also turns true after an error, so the loop ends on broken text as well and
    // hasError() has to tell the two endings apart.
    a.ok = !r.hasError() && !a.raiz.isEmpty();
    return a;
}

// Spells NULL out in failure messages, where it would otherwise look the same as an empty text.
QString mostra(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

} // namespace


// The state a control shows, in one text: "marcado"/"desmarcado", "item N" or the text.
static QString estado(QWidget* w)
{
    // The casts are tried in turn and the first that fits decides the wording. A widget of another
    // kind, or a null pointer, falls through to the empty text at the end.
    if (auto* cb = qobject_cast<QCheckBox*>(w))
        return cb->isChecked() ? QStringLiteral("marcado") : QStringLiteral("desmarcado");
    // The index is -1 when no option is selected, which the case table expects as "item -1".
    if (auto* rg = qobject_cast<TGrupoOpcoes*>(w))
        return QStringLiteral("item %1").arg(rg->ItemIndex());
    // An editable combo can hold a text that is not in its list, so its text is the state; a fixed
    // one is described by its index, with -1 for nothing selected.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->isEditable() ? combo->currentText() : QStringLiteral("item %1").arg(combo->currentIndex());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}

// Each column goes through three checks: what its control shows for the seeded value, what the
// write rule makes of that shown state, and what the row holds after a save without changes. The
// last two can differ: Campo_22 seeded as NULL shows a ticked box, its rule gives 'S', and the
// save still leaves NULL.
TEST_F(ConfiguracaoTela, CadaTipoDeColunaMostraEGravaDeVoltaPelaSuaRegra)
{
    struct Caso {
        const char* coluna;
        // Seeded before the screen opens, and expected in the row again after the save that
        // changed nothing.
        QVariant gravado;
        // Written in the wording of estado(), so a check box, an option group and a text field can
        // share one table.
        QString mostrado;
        // What the write rule derives from the shown state alone. ImpPreVenda seeded as '7' shows
        // an unticked box, and an unticked box is written as '2'.
        QVariant regravado;
    };
    // The cases cover defaults, inversions and unknown codes. ValidarEstoqueZeradoOS 1 shows
    // unticked because the box means the opposite of the column. Campo_27 'X' falls to item 2 and
    // would be written as 'N', whereas Campo_49 'Z' selects nothing and would be written as NULL.
    // The memo turns each " | " into a line break and back, and 'proCTA ' keeps its trailing
    // space.
    const Caso casos[] = {
        // flags S/N and S/null
        {"dsMudaPreco", QStringLiteral("S"), QStringLiteral("marcado"), QStringLiteral("S")},
        {"dsEscolheProduto", valorNulo(), QStringLiteral("desmarcado"), QStringLiteral("N")},
        {"dsBloqEstqNegativo", QStringLiteral("S"), QStringLiteral("marcado"), QStringLiteral("S")},
        {"dsBloqLimite", QStringLiteral("N"), QStringLiteral("desmarcado"), valorNulo()},
        {"Campo_16", QStringLiteral("1"), QStringLiteral("marcado"), QStringLiteral("1")},
        {"Campo_39", valorNulo(), QStringLiteral("desmarcado"), QStringLiteral("0")},
        {"Campo_9", QStringLiteral("P"), QStringLiteral("marcado"), QStringLiteral("P")},
        {"ImpPreVenda", QStringLiteral("7"), QStringLiteral("desmarcado"), QStringLiteral("2")},
        {"Campo_22", valorNulo(), QStringLiteral("marcado"), QStringLiteral("S")},
        // bits
        {"livraria", 1, QStringLiteral("marcado"), 1},
        {"ControleBancario", valorNulo(), QStringLiteral("desmarcado"), 0},
        // inverted
        {"Campo_5", QStringLiteral("N"), QStringLiteral("marcado"), QStringLiteral("N")},
        {"ValidarEstoqueZeradoOS", 1, QStringLiteral("desmarcado"), 1},
        {"campo_55", valorNulo(), QStringLiteral("marcado"), valorNulo()},
        // codes
        {"Campo_8", QStringLiteral("D"), QStringLiteral("item 2"), QStringLiteral("D")},
        {"Campo_11", valorNulo(), QStringLiteral("item 1"), QStringLiteral("1")},
        {"Campo_14", QStringLiteral("1"), QStringLiteral("item 0"), QStringLiteral("1")},
        {"Campo_27", QStringLiteral("X"), QStringLiteral("item 2"), QStringLiteral("N")},
        {"Campo_36", valorNulo(), QStringLiteral("item -1"), valorNulo()},
        {"Campo_13", QStringLiteral("1"), QStringLiteral("item 1"), QStringLiteral("1")},
        {"Campo_49", QStringLiteral("Z"), QStringLiteral("item -1"), valorNulo()},
        {"Campo_50", valorNulo(), QStringLiteral("item 0"), QStringLiteral("P")},
        {"DescontoOS", QStringLiteral(" "), QStringLiteral("item 1"), QStringLiteral(" ")},
        {"imprimirRequisicao40Colunas", valorNulo(), QStringLiteral("item 2"), valorNulo()},
        {"campo_44", valorNulo(), QStringLiteral("item 1"), 1},
        {"CAMPO_43", valorNulo(), QStringLiteral("item 0"), 1},
        {"idToken", 3, QStringLiteral("item 2"), 3},
        {"indPresenca", 4, QStringLiteral("item 4"), 4},
        {"qtdCopiaDelivery", valorNulo(), QStringLiteral("item -1"), valorNulo()},
        {"tipoEnvioNFC", QStringLiteral("3"), QStringLiteral("item 1"), QStringLiteral("3")},
        {"dsProvedorNFSe", QStringLiteral("proCTA "), QStringLiteral("item 75"), QStringLiteral("proCTA ")},
        {"nrAmbienteNDG", valorNulo(), QStringLiteral("item 0"), 0},
        // numbers and decimals
        {"dsPorcDesconto", 2.5, QStringLiteral("2,50"), 2.5},
        {"nrJurosDia", valorNulo(), QStringLiteral("0,00"), 0.0},
        {"nrLimiteCredito", 1500.75, QStringLiteral("1.500,75"), 1500.75},
        {"nrPgCartao12Vezes", 3.1, QStringLiteral("3,10"), 3.1},
        {"Campo_12", 5, QStringLiteral("005"), 5},
        {"nrGarantiaServicos", valorNulo(), QStringLiteral("60"), 60},
        {"CasasQtd", 3, QStringLiteral("3"), 3},
        // texts
        {"dsMenPromocional", QStringLiteral("Volte sempre"), QStringLiteral("Volte sempre"), QStringLiteral("Volte sempre")},
        {"dsCaminhoCatraca", valorNulo(), QString(), valorNulo()},
        {"memoMensOS", QStringLiteral("um | dois | três"), QStringLiteral("um\ndois\ntrês"), QStringLiteral("um | dois | três")},
    };
    for (const Caso& k : casos)
        grava(QLatin1String(k.coluna), k.gravado);
    // Brings the login copy in line with the row just seeded, before the screen opens.
    EstadoLogin().carregaConfiguracao(db());

    TFrmConfigurar* f = abre();
    // ASSERT leaves the test here, since the lines below would dereference a null screen.
    ASSERT_NE(f, nullptr);
    for (const Caso& k : casos) {
        const tela::CampoTela* campo = tela::campoDaColuna(QLatin1String(k.coluna));
        ASSERT_NE(campo, nullptr) << k.coluna;
        EXPECT_EQ(estado(acha(f, campo->controle)), k.mostrado) << k.coluna;
    }
    // What a save writes for each field in the state shown: the column's write rule.
    tela::EstadoCampos estado;
    // Takes a snapshot of all fields, not just those in the table. Check boxes go by ticked state,
    // option groups and fixed combos by index, everything else by text. The local variable estado
    // hides the function of the same name, hence the :: in the last branch.
    for (const tela::CampoTela& campo : tela::campos()) {
        QWidget* w = acha(f, campo.controle);
        if (auto* cb = qobject_cast<QCheckBox*>(w))
            estado.marcadas.insert(campo.controle, cb->isChecked());
        else if (auto* rg = qobject_cast<TGrupoOpcoes*>(w))
            estado.itens.insert(campo.controle, rg->ItemIndex());
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            estado.itens.insert(campo.controle, combo->currentIndex());
        else
            estado.textos.insert(campo.controle, ::estado(w));
    }
    // The snapshot becomes row data and then a map of columns to values. The rules are checked on
    // this map because the save below leaves unchanged columns alone, so a wrong rule would not
    // show up in the row.
    const zv::db::Colunas escritas = tela::colunasDaLinha(tela::dadosDaTela(estado));
    for (const Caso& k : casos) {
        const QVariant escrita = escritas.value(QLatin1String(k.coluna));
        EXPECT_TRUE(mesmoValor(escrita, k.regravado))
            << k.coluna << ": " << mostra(escrita).toStdString() << " em vez de " << mostra(k.regravado).toStdString();
    }
    // A save that changed nothing keeps every stored value, whatever the field would write.
    altera(f);
    // No control is touched between altera() and this save, which is what makes the seeded values
    // the expected ones below.
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    // Holds even where the rule would write something else: Campo_39 stays NULL although its
    // unticked box gives '0', and dsBloqLimite stays 'N' although its box gives NULL.
    for (const Caso& k : casos) {
        const QVariant obtido = coluna(QLatin1String(k.coluna));
        EXPECT_TRUE(mesmoValor(obtido, k.gravado))
            << k.coluna << ": " << mostra(obtido).toStdString() << " em vez de " << mostra(k.gravado).toStdString();
    }
    // CasasPreco is not in the case table; these tests start with 2 in it, and the save must leave
    // that alone too.
    EXPECT_EQ(coluna(QStringLiteral("CasasPreco")).toInt(), 2);
}

// Separates what a save must leave alone from what it must change: columns the test never edits, a
// stored password whose field stays empty, and a password typed anew.
TEST_F(ConfiguracaoTela, ColunasSemControleESenhasSobrevivemAoSalvar)
{
    sql("UPDATE Configuracao SET dssenha1 = 'antiga', AltCliente = 'S', dsSenhaFTP = :ftp, SenhaProxy = 'prx-guardada', "
        "dsSenhaEmail = 'mail-guardada', dsCSC = 'CSC123' WHERE cdConfiguracao = 1",
        {{"ftp", QStringLiteral("ftp-guardada")}});
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    // Stored passwords are never shown back.
    for (const char* nome : {"EdtDsSenhaFTP", "EdtSenhaProxy", "EdtSenhaEmail"}) {
        // An empty field means "keep the stored password", not "erase it", so the placeholder is
        // the sign that there is one.
        EXPECT_TRUE(c<QLineEdit>(f, nome)->text().isEmpty()) << nome;
        EXPECT_EQ(c<QLineEdit>(f, nome)->placeholderText(), QStringLiteral("(mantida)")) << nome;
    }
    // The CSC field is checked for masked input instead of the placeholder.
    EXPECT_EQ(c<QLineEdit>(f, "edtCSC")->echoMode(), QLineEdit::Password);

    altera(f);
    // Just one of the password fields is filled, so the same save shows both outcomes: replacement
    // here and keeping for the e-mail password.
    c<QLineEdit>(f, "EdtSenhaProxy")->setText(QStringLiteral("nova-proxy"));
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(coluna(QStringLiteral("dssenha1")).toString(), QStringLiteral("antiga"));
    EXPECT_EQ(coluna(QStringLiteral("AltCliente")).toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("dsSenhaFTP")).toString(), QStringLiteral("ftp-guardada"));
    // Kept as typed by an older version: the same password, now encrypted.
    EXPECT_TRUE(zv::segredos::ehCifrado(coluna(QStringLiteral("dsSenhaEmail")).toString()));
    // decifra() takes the column's name besides the stored text, so each check passes the name of
    // the column it has read.
    EXPECT_EQ(zv::segredos::decifra(coluna(QStringLiteral("dsSenhaEmail")).toString(), QStringLiteral("dsSenhaEmail")),
              QStringLiteral("mail-guardada"));
    EXPECT_EQ(coluna(QStringLiteral("dsCSC")).toString(), QStringLiteral("CSC123"));
    // A typed password replaces the stored one, encrypted.
    const QString guardada = coluna(QStringLiteral("SenhaProxy")).toString();
    // Looks for the typed text anywhere in the stored value, so a password kept in clear with
    // something around it would fail too.
    EXPECT_FALSE(guardada.contains(QStringLiteral("nova-proxy")));
    EXPECT_EQ(zv::segredos::decifra(guardada, QStringLiteral("SenhaProxy")), QStringLiteral("nova-proxy"));
}

// The state portal's password was kept shifted and shown back, and the picture server's scrambled
// with the key built into the program: now neither is shown, the next save encrypts both with the
// installation's key, an empty edit keeps the password and a typed one replaces it.
TEST_F(ConfiguracaoTela, SenhasDoPortalEDasImagensCifradasNoSalvar)
{
    // Seeds the portal password in the shifted form, so the save has to undo the shift before
    // encrypting; otherwise the decrypted text would not be the original password.
    sql("UPDATE Configuracao SET nrSenhaNDG = :ndg WHERE cdConfiguracao = 1", {{"ndg", EmbaralhaTexto(QStringLiteral("portal1"))}});
    // Guards the starting point: the picture server's password begins in its scrambled form. If it
    // were already encrypted, the checks after the save would prove no conversion.
    ASSERT_EQ(coluna(QStringLiteral("dsSenhaFTPImagens")).toString(), QStringLiteral("5A9B5799A4C647D25D8499"));
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    auto* ndg = c<QLineEdit>(f, "EdtSenhaNDG");
    EXPECT_TRUE(ndg->text().isEmpty());
    EXPECT_EQ(ndg->placeholderText(), QStringLiteral("(mantida)"));
    EXPECT_EQ(ndg->echoMode(), QLineEdit::Password);

    // Nothing is typed before this save, so the conversion of both passwords must come from saving
    // alone.
    altera(f);
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    // Pairs each column with the clear password expected once the new stored value is decrypted.
    const struct {
        const char* coluna;
        QString senha;
    } guardadas[] = {{"nrSenhaNDG", QStringLiteral("portal1")}, {"dsSenhaFTPImagens", QStringLiteral("pkwRONTEVH")}};
    for (const auto& g : guardadas) {
        const QString agora = coluna(QLatin1String(g.coluna)).toString();
        EXPECT_TRUE(zv::segredos::ehCifrado(agora)) << g.coluna;
        EXPECT_EQ(zv::segredos::decifra(agora, QLatin1String(g.coluna)), g.senha) << g.coluna;
    }

    // The first save went back to browse mode, so edit mode is entered again before typing the
    // replacement.
    altera(f);
    c<QLineEdit>(f, "EdtSenhaNDG")->setText(QStringLiteral("novo-portal"));
    salva(f);
    const QString nova = coluna(QStringLiteral("nrSenhaNDG")).toString();
    EXPECT_FALSE(nova.contains(QStringLiteral("novo-portal")));
    EXPECT_EQ(zv::segredos::decifra(nova, QStringLiteral("nrSenhaNDG")), QStringLiteral("novo-portal"));
    EXPECT_TRUE(c<QLineEdit>(f, "EdtSenhaNDG")->text().isEmpty()) << "shown again as kept, never in the clear";
    // The portal's panel has no node of its own in the tree: pictured at a readable size.
    QWidget* portal = f->painel(tela::SNDG);
    portal->resize(640, 200);
    foto(portal, QStringLiteral("configuracao-portal.png"));
}

// Empties one mandatory field per pass and expects the save to be refused with nothing written.
// Each pass opens the screen anew and closes it at the end, so a field emptied in one pass cannot
// trigger the warning in the next.
TEST_F(ConfiguracaoTela, CampoObrigatorioVazioRecusaOSalvar)
{
    struct Caso {
        const char* controle;
        // The caption the warning must quote. It holds accented letters in UTF-8, which is why it
        // is read with fromUtf8() below.
        const char* rotulo;
    };
    for (const auto& [controle, rotulo] : {Caso{"EdtEmpresa", "Nome Fantasia"}, Caso{"EdtRazao", "Razão Social"},
                                           Caso{"EdtCgc", "CNPJ"},
                                           Caso{"EdtEndereco", "Endereço completo e telefone a ser visualizado nos relatórios"},
                                           Caso{"CbxEstado", "Estado"}}) {
        SCOPED_TRACE(controle);
        // The whole list of messages is compared below, so a warning left from the previous pass
        // would break the comparison.
        mensagens().limpa();
        TFrmConfigurar* f = abre();
        ASSERT_NE(f, nullptr);
        altera(f);
        QWidget* w = c(f, controle);
        // Four of the fields are line edits and the state is a combo box. setCurrentText() puts
        // the empty text straight into an editable combo; in a fixed one it could only select an
        // item with that text.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else
            qobject_cast<QComboBox*>(w)->setCurrentText(QString());
        // A second, valid change: if the refused save wrote anything at all, dsNomeContato would
        // no longer be NULL.
        c<QLineEdit>(f, "EdtContato")->setText(QStringLiteral("Fulano"));
        salva(f);
        // The warning names the empty field by its caption.
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"%1\".")
                                                        .arg(QString::fromUtf8(rotulo))});
        EXPECT_TRUE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled()) << "continua em edição";
        // The refusal must leave the company section in view, so the user can see the field named
        // in the warning.
        EXPECT_TRUE(f->painel(tela::SEmpresa)->isVisible());
        EXPECT_TRUE(coluna(QStringLiteral("dsNomeContato")).isNull());
        // With LogEventos empty the query finds no row and um() answers null, so no audit event
        // was recorded for the refused save.
        EXPECT_TRUE(um(QStringLiteral("SELECT cdOpcao FROM LogEventos LIMIT 1")).isNull());
        fecha(QStringLiteral("MiConfigurar"));
    }
}

// An amount and a rate typed as the user does and left with Tab, then Salvar: the largest credit
// limit shown (as the page writes its numbers, without thousands points) and stored whole, the rate stored; a malformed amount refused naming the field, the
// focus kept, and the stored limit unchanged.
TEST_F(ConfiguracaoTela, ValoresDigitadosInteirosOuRecusados)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    const struct {
        const char* controle;
        const char* coluna;
        const char* digitado;
        // The text expected in the field after it is left: a valid rate gets two decimals, 12,5
        // becoming 12,50, while a malformed text stays as typed so it can be corrected.
        const char* mostrado;
        // The column's value after the save. For the refused case it is the amount stored by the
        // first one, so the order of the cases matters.
        double guardado;
        bool recusado;
    } casos[] = {{"EdtLimite", "nrLimiteCredito", "999999999,99", "999999999,99", 999999999.99, false},
                 {"EdtJuros", "nrJurosDia", "12,5", "12,50", 12.5, false},
                 {"EdtLimite", "nrLimiteCredito", "250,,00", "250,,00", 999999999.99, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.controle) + " " + k.digitado);
        mensagens().limpa();
        auto* e = c<QLineEdit>(f, k.controle);
        digitaESai(e, QString::fromLatin1(k.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(k.mostrado));
        // The message must quote both the rejected text and the field's caption, and the focus has
        // to stay in the field although Tab was pressed.
        if (k.recusado) {
            const QString disse = mensagens().textos().join(QLatin1Char('|'));
            EXPECT_TRUE(disse.contains(QStringLiteral("\"250,,00\""))) << disse.toStdString();
            EXPECT_TRUE(disse.contains(QStringLiteral("\"Limite de crédito padrão\""))) << disse.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), e);
        }
        // Called for the refused amount too: pressing save after the warning must not store a 0 or
        // a part of 250,,00.
        salva(f);
        EXPECT_DOUBLE_EQ(coluna(QString::fromLatin1(k.coluna)).toDouble(), k.guardado);
        if (!k.recusado) {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
            // The successful save ended edit mode, so the next case needs it back. The refused
            // case comes last and needs nothing more.
            altera(f);
        }
    }
}

// The name Lagarto exists in two states in the test data, so it does not identify a city by
// itself. Under SP its code is 3599999, while the test that keeps the store's own state gets
// 2803500 for the same name.
TEST_F(ConfiguracaoTela, CodigoDoMunicipioVemDoEstadoEscolhido)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    // The state is chosen before the city because choosing a state also sets the city, as the
    // accountant's fields show further down.
    escolhe(c<QComboBox>(f, "CbxEstado"), QStringLiteral("SP"));
    escolhe(c<QComboBox>(f, "CbxCidade"), QStringLiteral("Lagarto"));
    escolhe(c<QComboBox>(f, "CbxUF_Cont"), QStringLiteral("SP"));
    escolhe(c<QComboBox>(f, "CbxCidade_Cont"), QStringLiteral("Lagarto"));
    EXPECT_EQ(c<QLineEdit>(f, "EdtCdMunicipio")->text(), QStringLiteral("3599999"));
    EXPECT_EQ(c<QLineEdit>(f, "EdtCodMun_Cont")->text(), QStringLiteral("3599999"));
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    // One save writes to two tables: the company's code to the Configuracao row and the
    // accountant's to Contabilista.
    EXPECT_EQ(coluna(QStringLiteral("Codigo_Municipio")).toInt(), 3599999);
    EXPECT_EQ(coluna(QStringLiteral("dsUf")).toString(), QStringLiteral("SP"));
    EXPECT_EQ(um(QStringLiteral("SELECT COD_MUN FROM Contabilista")).toString(), QStringLiteral("3599999"));
    EXPECT_EQ(um(QStringLiteral("SELECT DSUF FROM Contabilista")).toString(), QStringLiteral("SP"));

    // Only the accountant's state chosen: the city shown is its first, and so is the code stored.
    altera(f);
    escolhe(c<QComboBox>(f, "CbxUF_Cont"), QStringLiteral("SE"));
    EXPECT_EQ(c<QComboBox>(f, "CbxCidade_Cont")->currentText(), QStringLiteral("Aracaju"));
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(um(QStringLiteral("SELECT DSCIDADE FROM Contabilista")).toString(), QStringLiteral("Aracaju"));
    // The 3599999 stored by the first save must not outlive the change of state.
    EXPECT_EQ(um(QStringLiteral("SELECT COD_MUN FROM Contabilista")).toString(), QStringLiteral("2800308"));
}

// The accountant's CNPJ takes the alphanumeric CNPJ as typed, letters in capitals.
TEST_F(ConfiguracaoTela, CnpjAlfanumericoDoContabilista)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    auto* cnpj = c<QLineEdit>(f, "EdtCNPJ_Cont");
    cnpj->setFocus();
    digita(cnpj, QStringLiteral("12abc34501de35"));
    // Read before the save, so the capitals must come from the field while typing and not from the
    // writing of the row.
    EXPECT_EQ(cnpj->text(), QStringLiteral("12ABC34501DE35"));
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(um(QStringLiteral("SELECT DSCNPJ FROM Contabilista")).toString(), QStringLiteral("12ABC34501DE35"));
}

// The store's federal taxes and fixed cost reach every product, those never given a value too.
TEST_F(ConfiguracaoTela, ImpostosECustoFixoChegamAoProdutoSemValor)
{
    sql("UPDATE Configuracao SET NrOutrosImpostos = 1, NrCustoFixo = 2 WHERE cdConfiguracao = 1");
    // The three products cover both columns NULL, one NULL with the other already at the new 3,
    // and both at the store's old 1 and 2. In SQL a comparison with NULL is not true, so an update
    // that filters by the old or a differing value would skip the first two.
    sql("INSERT INTO Produto (cdProduto, nmProduto, nrOutrosImpostos, nrCustoFixo) VALUES (1, 'Caneta', NULL, NULL), "
        "(2, 'Lapis', NULL, 3), (3, 'Borracha', 1, 2)");
    // The row was changed with plain SQL, so the login copy is read again to hold the old rates 1
    // and 2 before the screen opens.
    EstadoLogin().carregaConfiguracao(db());
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    digitaESai(c<QLineEdit>(f, "EdtOutrosImpostos"), QStringLiteral("7"));
    digitaESai(c<QLineEdit>(f, "EdtCustoFixo"), QStringLiteral("3"));
    mensagens().limpa();
    salva(f);
    ASSERT_TRUE(mensagens().textos().contains(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(u'|').toStdString();
    // Counts rows with both new values at once; a product that got just one of them would bring
    // the count below 3.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto WHERE nrOutrosImpostos = 7 AND nrCustoFixo = 3")).toInt(), 3);
}

// A failing later step undoes the whole save: regime rewrites, consumption stock, counters,
// products, the row itself and the audit event.
TEST_F(ConfiguracaoTela, FalhaNoFimDesfazOSalvarInteiro)
{
    sql("UPDATE Configuracao SET tpEmpresa = 'S', Campo_15 = '1', NrOutrosImpostos = 1, NrCustoFixo = 2 WHERE cdConfiguracao = 1");
    // One product is enough to show the undoing of several steps: its rates, its stock of 10 and
    // its tax situation code would each be touched by a different part of the save.
    sql("INSERT INTO Produto (cdProduto, nmProduto, nrOutrosImpostos, nrCustoFixo, nrQtdreal, dsTIPO_ITEM, DSSITUACAOTRIBUTARIA) "
        "VALUES (1, 'Caneta', 1, 2, 10, '07', '0500')");
    sql("INSERT INTO ClFiscal (cdCodigo, vlTaxa, nrPIS, nrCOFINS) VALUES (1, 0, 0, 0)");
    EstadoLogin().carregaConfiguracao(db());
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    // The changes below make the save write to several tables, so the undoing can be checked in
    // each: regime, consumption stock, product rates and the invoice counter.
    c<TGrupoOpcoes>(f, "rgTpEmpresa")->setItemIndex(2);
    c<QCheckBox>(f, "chkbxConsumo")->setChecked(false);
    digitaESai(c<QLineEdit>(f, "EdtOutrosImpostos"), QStringLiteral("7"));
    c<QCheckBox>(f, "CkbNumeroNota")->setChecked(true);
    digitaESai(c<QLineEdit>(f, "EdtNumNota"), QStringLiteral("500"));
    // Takes away a table that the save needs, after the screen has opened normally, so the failure
    // occurs during the save itself.
    escondeTabela(QStringLiteral("reducaoz_R1"));
    mensagens().limpa();
    salva(f);

    const QStringList textos = mensagens().textos();
    // last() on an empty list is invalid, so the test stops here if no message was shown.
    ASSERT_FALSE(textos.isEmpty());
    // Compares just the fixed start of the message, leaving room for whatever follows it.
    EXPECT_TRUE(textos.last().startsWith(QStringLiteral("Não foi possivel alterar os dados! "))) << textos.last().toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(coluna(QStringLiteral("tpEmpresa")).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("NrOutrosImpostos")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrOutrosImpostos FROM Produto")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdreal FROM Produto")).toDouble(), 10.0);
    EXPECT_EQ(um(QStringLiteral("SELECT DSSITUACAOTRIBUTARIA FROM Produto")).toString(), QStringLiteral("0500"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlTaxa FROM ClFiscal")).toDouble(), 0.0);
    EXPECT_TRUE(um(QStringLiteral("SELECT dsPIS FROM ClFiscal")).isNull());
    // A completed save would have left 499 here, as the counter holds the number before the one
    // typed.
    EXPECT_EQ(um(QStringLiteral("SELECT nrNota FROM Sequencial WHERE cdCodigo = 1")).toInt(), 0);
    // The audit event belongs to the same transaction, so a failed save leaves no trace of a
    // change that did not happen.
    EXPECT_TRUE(um(QStringLiteral("SELECT cdOpcao FROM LogEventos LIMIT 1")).isNull());
    // The screen shows the stored row again, in browse mode.
    EXPECT_EQ(c<TGrupoOpcoes>(f, "rgTpEmpresa")->ItemIndex(), 1);
    EXPECT_EQ(c<QLineEdit>(f, "EdtOutrosImpostos")->text(), QStringLiteral("1,00"));
    EXPECT_FALSE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
}

// Calls the static xmlAuditoria() straight on the database, with no screen open, and then reads
// the result back with le().
TEST_F(ConfiguracaoTela, AuditoriaTemCadaColunaSemSegredosNemLogo)
{
    // The company name holds characters that XML reserves, so it comes back intact only if the
    // writer escapes them. The logo is given an explicit size of 18 bytes: the 0x89 and the 17
    // characters after it.
    sql("UPDATE Configuracao SET nmEmpresa = 'A & B <Ltda>', dsSenhaFTP = 'ftp-secreta', SenhaProxy = 'proxy-secreta', "
        "dsSenhaEmail = 'mail-secreta', dsCSC = 'CSC-SECRETO', nrSenhaNDG = 'ndg-secreta', dssenha1 = 'velha-secreta', "
        "LogoMarca = :logo WHERE cdConfiguracao = 1",
        {{"logo", QByteArray("\x89PNG-bytes-do-logo", 18)}});
    const QString xml = TFrmConfigurar::xmlAuditoria(db());
    // Searches the raw text rather than the parsed rows, so a secret would be found under any
    // element name or outside the rows.
    for (const char* segredo : {"ftp-secreta", "proxy-secreta", "mail-secreta", "CSC-SECRETO", "ndg-secreta", "velha-secreta", "PNG-bytes"})
        EXPECT_FALSE(xml.contains(QLatin1String(segredo))) << segredo;

    const Auditoria a = le(xml);
    ASSERT_TRUE(a.ok) << xml.toStdString();
    EXPECT_EQ(a.raiz, QStringLiteral("Root"));
    ASSERT_EQ(a.linhas.size(), 1);
    const QHash<QString, QString>& linha = a.linhas.first();
    EXPECT_EQ(linha.value(QStringLiteral("nmEmpresa")), QStringLiteral("A & B <Ltda>"));
    // A secret column that is set keeps its element with a mask, so the audit still shows that it
    // has a value.
    EXPECT_EQ(linha.value(QStringLiteral("dsCSC")), QStringLiteral("****"));
    EXPECT_EQ(linha.value(QStringLiteral("dsSenhaFTP")), QStringLiteral("****"));
    // The logo is left out altogether instead of being masked.
    EXPECT_FALSE(linha.contains(QStringLiteral("LogoMarca")));
    // Null columns have no element.
    EXPECT_FALSE(linha.contains(QStringLiteral("dsFax")));
    EXPECT_EQ(linha.value(QStringLiteral("cdConfiguracao")), QStringLiteral("1"));
}

// The administrator changes the city and the price decimals: the save says so, the decimals apply
// at once, and the audit event holds the new values and no secret.
TEST_F(ConfiguracaoTela, NovaCidadeECasasDecimaisValemSemNovoLogin)
{
    // Stored secrets are needed for the search of the audit text at the end to mean anything.
    sql("UPDATE Configuracao SET dsSenhaEmail = 'mail-secreta', dsCSC = 'CSC-SECRETO' WHERE cdConfiguracao = 1");
    // Fixes the starting value, so the 4 found later can only come from the save.
    EXPECT_EQ(EstadoLogin().CasasPreco, 2);
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    escolhe(c<QComboBox>(f, "CbxCidade"), QStringLiteral("Lagarto"));
    // A secret typed in this very save is tried as well as the stored ones, since both could reach
    // the audit text.
    c<QLineEdit>(f, "EdtDsSenhaFTP")->setText(QStringLiteral("ftp-digitada"));
    digitaESai(c<QLineEdit>(f, "EdtCasasPreco"), QStringLiteral("4"));
    salva(f);

    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(EstadoLogin().CasasPreco, 4);
    // The login copy holds the city with a trailing comma, while the audit event below has the
    // plain name.
    EXPECT_EQ(EstadoLogin().dsCidade, QStringLiteral("Lagarto,"));
    // No state was chosen here, so the name is looked up in the store's stored state, which gives
    // 2803500 and not the 3599999 of SP.
    EXPECT_EQ(EstadoLogin().Codigo_Municipio, QStringLiteral("2803500"));

    // The event is read after the save and must describe the new row: the city and decimals chosen
    // above, not those loaded when the screen opened.
    const QString xml = xmlDoEvento();
    const Auditoria a = le(xml);
    ASSERT_TRUE(a.ok && a.linhas.size() == 1) << xml.toStdString();
    EXPECT_EQ(a.linhas.first().value(QStringLiteral("dsCidade")), QStringLiteral("Lagarto"));
    EXPECT_EQ(a.linhas.first().value(QStringLiteral("CasasPreco")), QStringLiteral("4"));
    for (const char* segredo : {"mail-secreta", "CSC-SECRETO", "ftp-digitada"})
        EXPECT_FALSE(xml.contains(QLatin1String(segredo))) << segredo;
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '14'")).toString(),
              QStringLiteral("Alteração nas configurações do sistema"));
    // The event also records who saved: the user's code, 7 in these tests.
    EXPECT_EQ(um(QStringLiteral("SELECT cdUsuario FROM LogEventos WHERE cdOpcao = '14'")).toInt(), 7);
}

// The price decimals changed on the screen reach every reader without a new login: a screen
// already open hears of the change once, the settings getters and the login copy answer the new
// value, and reading them runs only the small read of the row's change stamp.
TEST_F(ConfiguracaoTela, CasasDecimaisNovasChegamATelaAbertaSoComOCarimboPorLeitura)
{
    // Serves as the connection's context object: when it is destroyed at the end of the test Qt
    // drops the connection, so the lambda is not called later with references to locals that are
    // gone.
    QObject telaAberta;
    int avisos = 0;
    int casasNaTela = 0;
    QObject::connect(&ConfiguracaoLoja(), &TConfiguracaoLoja::alterada, &telaAberta, [&] {
        // Reading the getter inside the handler checks the order of events: by the time a listener
        // is told, the new value must already be readable.
        ++avisos;
        casasNaTela = TNEGLoja::getConfiguracaoVCasasPreco();
    });
    ASSERT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 2);
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    digitaESai(c<QLineEdit>(f, "EdtCasasPreco"), QStringLiteral("6"));
    // Typing and leaving the field tells nobody; the change is announced when it is saved.
    EXPECT_EQ(avisos, 0);
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(casasNaTela, 6);
    EXPECT_EQ(EstadoLogin().CasasPreco, 6);

    // The loop makes 100 rounds of three reads, so one command per read gives exactly 300. A
    // getter that fetched the stamp and then the row again would go above that, and one that
    // skipped the stamp would stay below.
    const quint64 antes = zv::db::comandosExecutados();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(TNEGLoja::getConfiguracaoVCasasPreco(), 6);
        EXPECT_EQ(TNEGLoja::getConfiguracaoCasasDecimaisPreco(), 6);
        EXPECT_EQ(LeValorConfiguracao(db(), QStringLiteral("CasasPreco")).toInt(), 6);
    }
    EXPECT_EQ(zv::db::comandosExecutados(), antes + 300) << "só o carimbo da linha a cada leitura";
    // Saved again unchanged: nothing new to tell.
    altera(f);
    // With the same values saved again, the count of notices has to stay at 1.
    salva(f);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(coluna(QStringLiteral("CasasPreco")).toInt(), 6);
}

// The user types the next number and the table keeps the one before it: 123 is stored as 122 and
// 61 as 60. Refusals come first, on the same open screen, so the final save also shows that they
// left it usable.
TEST_F(ConfiguracaoTela, ContadoresGuardamONumeroAnterior)
{
    sql("INSERT INTO SequencialNFC (nrSerie, nrNFC) VALUES ('02', 40)");
    // Plants an invoice numbered 0000777 in series 01, the number the refusal further down runs
    // into.
    sql("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsCFOP, AIDF, dsSerie) VALUES ('0000777', 1, 'X', '5102', '1', '01')");
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    // A counter unlocked without its number is refused naming it, before anything is written and
    // with the other fields typed still there to save.
    c<QLineEdit>(f, "EdtEmpresa")->setText(QStringLiteral("Loja Nova"));
    // Ticking the box opens the counter's number field, which stays empty here on purpose.
    c<QCheckBox>(f, "CkbNumeroNota")->setChecked(true);
    salva(f);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Digite o número inteiro da próxima nota no campo \"Número da próxima nota fiscal emitida pelo sistema\"."));
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
    EXPECT_EQ(c<QLineEdit>(f, "EdtEmpresa")->text(), QStringLiteral("Loja Nova"));
    EXPECT_EQ(QApplication::focusWidget(), c<QLineEdit>(f, "EdtNumNota"));
    EXPECT_EQ(coluna(QStringLiteral("nmEmpresa")).toString(), QStringLiteral("Loja Teste"));
    // A number already used by an invoice of the series is refused.
    c<QCheckBox>(f, "CkbNumeroNota")->setChecked(true);
    // Leaving the field pads the number to seven digits, the form in which the planted invoice is
    // stored.
    digitaESai(c<QLineEdit>(f, "EdtNumNota"), QStringLiteral("777"));
    EXPECT_EQ(c<QLineEdit>(f, "EdtNumNota")->text(), QStringLiteral("0000777"));
    salva(f);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Número da nota fiscal já existe!"));
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());

    // Replaces the refused number with a free one; edit mode has lasted through both refusals, so
    // altera() is not called again.
    digitaESai(c<QLineEdit>(f, "EdtNumNota"), QStringLiteral("1"));
    c<QCheckBox>(f, "CkbNumeroNotaServico")->setChecked(true);
    digitaESai(c<QLineEdit>(f, "EdtNumNotaServico"), QStringLiteral("123"));
    EXPECT_EQ(c<QLineEdit>(f, "EdtNumNotaServico")->text(), QStringLiteral("00123"));
    c<QCheckBox>(f, "ckbNumeroNotaConsumidor")->setChecked(true);
    digitaESai(c<QLineEdit>(f, "edtNumNotaConsumidor"), QStringLiteral("61"));
    // Index 1 is series 02, the one seeded with 40, as the check of its counter below confirms.
    c<QComboBox>(f, "CbxSerie")->setCurrentIndex(1);
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    EXPECT_EQ(um(QStringLiteral("SELECT nrNota FROM Sequencial WHERE cdCodigo = 1")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT nrNotaServico FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
    // The batch counter follows the service invoice's number, although no field was filled for it.
    EXPECT_EQ(um(QStringLiteral("SELECT nrLote FROM Sequencial WHERE cdCodigo = 1")).toInt(), 122);
    EXPECT_EQ(um(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '02'")).toInt(), 60);
    // Browse mode leaves the consumer-invoice counter closed and empty.
    EXPECT_FALSE(c<QCheckBox>(f, "ckbNumeroNotaConsumidor")->isChecked());
    EXPECT_TRUE(c<QLineEdit>(f, "edtNumNotaConsumidor")->text().isEmpty());
}

// The first number of a series that has no counter yet is stored: the counter row is made.
TEST_F(ConfiguracaoTela, SerieNfceSemContadorGuardaOPrimeiroNumero)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    c<QCheckBox>(f, "ckbNumeroNotaConsumidor")->setChecked(true);
    digitaESai(c<QLineEdit>(f, "edtNumNotaConsumidor"), QStringLiteral("101"));
    // Finds the series by its text, so the test does not depend on its place in the list.
    c<QComboBox>(f, "CbxSerie")->setCurrentIndex(c<QComboBox>(f, "CbxSerie")->findText(QStringLiteral("03")));
    mensagens().limpa();
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(u'|').toStdString();
    // Typed 101, stored 100. An UPDATE alone would match no row for this series and lose the
    // number without an error.
    EXPECT_EQ(um(QStringLiteral("SELECT nrNFC FROM SequencialNFC WHERE nrSerie = '03'")).toInt(), 100);
}

// Runs the screen's field rules one after another on a single screen in edit mode and never saves,
// so the checks read widgets and not the database.
TEST_F(ConfiguracaoTela, RegrasDosCampos)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    // Leaving number fields.
    struct Saida {
        const char* edit;
        const char* digitado;
        const char* fica;
    };
    // The rules differ by field: zero padding takes 5 to 005, decimals take 2,5 to 2,50, and
    // limits take 9 down to 4, 1 up to 2 and -1 to 0,00. Empty fields get a default such as 30,
    // and 12.345-6 keeps its digits alone.
    const Saida saidas[] = {
        {"EdtCarencia", "5", "005"},      {"EdtCarencia", "", "000"},       {"EdtDesconto", "2,5", "2,50"},
        {"EdtCasasQtd", "9", "4"},        {"EdtCasasPreco", "1", "2"},      {"EdtQtdCopiaCartao", "3", "1"},
        {"EdtPgDebito", "-1", "0,00"},    {"EdtGarantiaPecas", "", "30"},   {"EdtNumNota_S1", "", "00000"},
        {"EdtInscricao", "12.345-6", "123456"}, {"EdtMensagemVendedor", "", "      "},
    };
    for (const Saida& s : saidas) {
        QLineEdit* e = c<QLineEdit>(f, s.edit);
        // This number field is opened by its check box, so the box is ticked before typing.
        if (std::string(s.edit) == "EdtNumNota_S1")
            c<QCheckBox>(f, "CkbNumeroNota_S1")->setChecked(true);
        e->clear();
        digitaESai(e, QString::fromLatin1(s.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(s.fica)) << s.edit << " <- " << s.digitado;
    }
    // Leaving EdtInscricao in the table above also filled this second field with the same cleaned
    // digits.
    EXPECT_EQ(c<QLineEdit>(f, "EdtIENDG")->text(), QStringLiteral("123456"));

    // The regime's simplified fields.
    auto* rg = c<TGrupoOpcoes>(f, "rgTpEmpresa");
    // Raises the signal with an index and does not move the group's own selection, so the handler
    // has to go by the index it receives.
    Q_EMIT rg->clicado(1);
    EXPECT_EQ(c<QLabel>(f, "Label16")->text(), QStringLiteral("Alíquota do Simples"));
    // isHidden() reads the widget's own flag. isVisible() would also be false when the section
    // around it is not the one in view.
    EXPECT_FALSE(c(f, "edtBsCalcICMS")->isHidden());
    Q_EMIT rg->clicado(2);
    EXPECT_EQ(c<QLabel>(f, "Label16")->text(), QStringLiteral("Impostos federais sobre as vendas dos produtos"));
    EXPECT_TRUE(c(f, "edtBsCalcICMS")->isHidden());

    // 80 columns off closes the printer choice.
    c<QCheckBox>(f, "Ckb80Colunas")->setChecked(true);
    c<QCheckBox>(f, "CkbPrintSetup")->setChecked(true);
    c<QCheckBox>(f, "Ckb80Colunas")->setChecked(false);
    EXPECT_FALSE(c<QCheckBox>(f, "CkbPrintSetup")->isChecked());
    // Closing the printer choice also puts the number of prints back to 1.
    EXPECT_EQ(c<QLineEdit>(f, "edtQtdPrints")->text(), QStringLiteral("1"));

    // Negative stock against the highlight of held products: No keeps the highlight.
    c<QCheckBox>(f, "ckbDestaque")->setChecked(true);
    c<QCheckBox>(f, "CkbEstoque")->setChecked(false);
    // The answer is queued before the click because the question appears while the click is being
    // handled. The click ticks CkbEstoque, and No must untick it again.
    mensagens().responde({false});
    clica(c<QCheckBox>(f, "CkbEstoque"));
    EXPECT_FALSE(c<QCheckBox>(f, "CkbEstoque")->isChecked());
    EXPECT_TRUE(c<QCheckBox>(f, "ckbDestaque")->isChecked());

    // The service-order message keeps three lines.
    auto* memo = c<QPlainTextEdit>(f, "memoMsgOS");
    // Four lines are set in one go, so the limit must also hold for pasted or loaded text; the
    // fourth is dropped.
    memo->setPlainText(QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb\nc"));

    // The invoice type shows the NF-e panel.
    auto* tipo = c<TGrupoOpcoes>(f, "RGTipoNF");
    // Setting the index and then raising clicado imitates a user's click: the selection changes
    // and the handler runs.
    tipo->setItemIndex(1);
    Q_EMIT tipo->clicado(1);
    EXPECT_FALSE(c(f, "pnlConfNFe")->isHidden());
    // Choosing this invoice type replaces the options of another group, leaving a single item.
    EXPECT_EQ(c<TGrupoOpcoes>(f, "RgTpNota")->itens(), QStringList{QStringLiteral("20 Itens")});
    EXPECT_EQ(c(f, "RgWebService")->toolTip(), QStringLiteral("Sigla do WebService de envio da NF-e."));
    tipo->setItemIndex(0);
    Q_EMIT tipo->clicado(0);
    EXPECT_TRUE(c(f, "pnlConfNFe")->isHidden());
}

TEST_F(ConfiguracaoTela, SecoesPelaArvore)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Configurações do sistema"));
    EXPECT_FALSE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdAlterar")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdNovo")->isHidden());
    // Browse mode: nothing takes input.
    EXPECT_TRUE(c<QLineEdit>(f, "EdtEmpresa")->isReadOnly());
    EXPECT_FALSE(c(f, "CkbEstoque")->isEnabled());
    // Every column of the row has its control on the screen.
    for (const cfg::Coluna& col : cfg::colunas()) {
        // Ties the list of stored columns to the list of screen fields: a column added to
        // cfg::colunas() without a field, or a field naming a control that does not exist, fails
        // here with its name.
        const tela::CampoTela* campo = tela::campoDaColuna(col.nome);
        ASSERT_NE(campo, nullptr) << col.nome.toStdString();
        EXPECT_NE(f->findChild<QWidget*>(campo->controle), nullptr) << campo->controle.toStdString();
    }
    auto* arvore = c<QTreeWidget>(f, "TreeView1");
    ASSERT_EQ(arvore->topLevelItemCount(), tela::NosArvore);
    // Gives the window a fixed size so the pictures of all sections come out alike.
    if (f->janelaMdi())
        f->janelaMdi()->resize(1200, 640);
    processa();
    // The same number serves as row in the tree, argument of painel() and index in secoes(), so
    // the three must stay in step. The history section is not in the list because choosing it
    // opens another window, nor is the portal, which has no node.
    for (int no : {int(tela::SEmpresa), int(tela::SConf1), int(tela::SConf2), int(tela::SPrevenda), int(tela::SNFe),
                   int(tela::SRede), int(tela::SContabilista), int(tela::SMarpo), int(tela::SDelivery), int(tela::SAtualizacao),
                   int(tela::SOS), int(tela::SNotaManual), int(tela::SNFCe), int(tela::SNFSe), int(tela::SSPED),
                   int(tela::SDevolucao)}) {
        arvore->setCurrentItem(arvore->topLevelItem(no));
        processa();
        QWidget* painel = f->painel(no);
        ASSERT_NE(painel, nullptr);
        EXPECT_TRUE(painel->isVisible()) << no;
        EXPECT_EQ(c<QLabel>(f, "LblTitulo")->text(), tela::secoes()[no].legenda);
        foto(f, QStringLiteral("configuracao-%1.png").arg(no));
    }
}

TEST_F(ConfiguracaoTela, CancelarVoltaAoGravadoEmModoDeConsulta)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    EXPECT_FALSE(c<QLineEdit>(f, "EdtEmpresa")->isReadOnly());
    EXPECT_FALSE(c<QPushButton>(f, "BtnMdAlterar")->isEnabled());
    c<QLineEdit>(f, "EdtEmpresa")->setText(QStringLiteral("Outro Nome"));
    c<QCheckBox>(f, "CkbPrecoVenda")->setChecked(true);
    // Cancelling has to bring back both kinds of change made above, a text and a check box, from
    // what is stored.
    clica(c<QPushButton>(f, "BtnMdCancelar"));
    EXPECT_EQ(c<QLineEdit>(f, "EdtEmpresa")->text(), QStringLiteral("Loja Teste"));
    EXPECT_FALSE(c<QCheckBox>(f, "CkbPrecoVenda")->isChecked());
    EXPECT_TRUE(c<QLineEdit>(f, "EdtEmpresa")->isReadOnly());
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdAlterar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
    EXPECT_EQ(coluna(QStringLiteral("nmEmpresa")).toString(), QStringLiteral("Loja Teste"));
    EXPECT_TRUE(um(QStringLiteral("SELECT cdOpcao FROM LogEventos LIMIT 1")).isNull());
}

// Coming back from another child window re-reads the company data and ends edit mode; a
// question box in between is no such return.
TEST_F(ConfiguracaoTela, VoltarDeOutraJanelaReleDadosDaEmpresa)
{
    // Leaving the screen and coming back takes a second child window, which this menu entry
    // supplies.
    tela(QStringLiteral("MiClientes"));
    permite(11);
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    // A question answered in edit mode keeps edit mode.
    c<QCheckBox>(f, "ckbDestaque")->setChecked(true);
    mensagens().responde({false});
    clica(c<QCheckBox>(f, "CkbEstoque"));
    processa();
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());

    // Changes the row behind the open screen, so the new name can only appear there through a
    // fresh read.
    sql("UPDATE Configuracao SET nmEmpresa = 'Nome Novo' WHERE cdConfiguracao = 1");
    item(QStringLiteral("MiClientes"))->trigger();
    processa();
    ASSERT_NE(f->janelaMdi(), nullptr);
    // Activating the settings window again is the return that triggers the read; the trigger above
    // had moved the activation to the other window.
    p->mdi()->setActiveSubWindow(f->janelaMdi());
    processa();
    EXPECT_EQ(c<QLineEdit>(f, "EdtEmpresa")->text(), QStringLiteral("Nome Novo"));
    EXPECT_FALSE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
    EXPECT_TRUE(c<QLineEdit>(f, "EdtEmpresa")->isReadOnly());
}

TEST_F(ConfiguracaoTela, LogoGravadoVoltaIgualELimparApaga)
{
    // Builds a small real PNG in memory, so the screen has an image it can decode and show.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&saida, "PNG"));
    grava(QStringLiteral("LogoMarca"), png);

    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    auto* logo = c<QLabel>(f, "LogoMarca");
    EXPECT_FALSE(logo->isHidden());
    altera(f);
    salva(f);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!")));
    // Compared byte for byte: a save that encoded the picture again could look the same and still
    // change the stored bytes.
    EXPECT_EQ(coluna(QStringLiteral("LogoMarca")).toByteArray(), png);
    EXPECT_EQ(EstadoLogin().LogoMarca, png);

    altera(f);
    clica(c<QPushButton>(f, "BtnLimpar"));
    EXPECT_TRUE(logo->isHidden());
    salva(f);
    // Clearing the logo stores NULL.
    EXPECT_TRUE(coluna(QStringLiteral("LogoMarca")).isNull());
}

TEST_F(ConfiguracaoTela, TrocaDeRegimePelaTelaConfirmadaOuRecusada)
{
    sql("UPDATE Configuracao SET tpEmpresa = 'S', Campo_15 = '1', Campo_55 = '07', BsCalcICMSSubst = 3 WHERE cdConfiguracao = 1");
    // Seeds a product with a tax code and an MVAST of 40, both of which the confirmed change of
    // regime rewrites.
    sql("INSERT INTO Produto (cdProduto, nmProduto, DSSITUACAOTRIBUTARIA, MVAST) VALUES (1, 'Caneta', '1500', 40)");
    sql("INSERT INTO ClFiscal (cdCodigo, vlTaxa, nrPIS, nrCOFINS) VALUES (1, 0, 0, 0)");
    EstadoLogin().carregaConfiguracao(db());

    // Refused at the second question: nothing changes and the old regime stays stored.
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    c<TGrupoOpcoes>(f, "rgTpEmpresa")->setItemIndex(0);
    mensagens().limpa();
    // The change of regime asks two questions. Yes to the first and No to the second shows that
    // nothing is rewritten until both are confirmed.
    mensagens().responde({true, false});
    // The save itself still goes through with the old regime kept, which is why it counts as one
    // of the two saves at the end.
    salva(f);
    EXPECT_EQ(coluna(QStringLiteral("tpEmpresa")).toString(), QStringLiteral("S"));
    EXPECT_EQ(um(QStringLiteral("SELECT DSSITUACAOTRIBUTARIA FROM Produto")).toString(), QStringLiteral("1500"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlTaxa FROM ClFiscal")).toDouble(), 0.0);
    // The option group falls back to item 1, the one that stands for the stored 'S'.
    EXPECT_EQ(c<TGrupoOpcoes>(f, "rgTpEmpresa")->ItemIndex(), 1);

    // Confirmed: blocks B and D in the save's transaction, their messages after it, and the
    // simplified regime's credit rate zeroed.
    altera(f);
    c<TGrupoOpcoes>(f, "rgTpEmpresa")->setItemIndex(0);
    mensagens().limpa();
    mensagens().responde({true, true});
    salva(f);
    const QStringList textos = mensagens().textos();
    EXPECT_EQ(textos.last(), QStringLiteral("Alteração Ok!"));
    // The list holds two questions and the final confirmation, so five or more means at least two
    // messages from the rewriting blocks.
    EXPECT_GE(textos.size(), 5) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("tpEmpresa")).toString(), QStringLiteral("N"));
    // The rewriting keeps the leading 1 of '1500' and turns the rest, 500, into 60.
    EXPECT_EQ(um(QStringLiteral("SELECT DSSITUACAOTRIBUTARIA FROM Produto")).toString(), QStringLiteral("160"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT MVAST FROM Produto")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlTaxa FROM ClFiscal")).toDouble(), 3.65);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("BsCalcICMSSubst")).toDouble(), 0.0);
    EXPECT_EQ(EstadoLogin().tpEmpresa, QStringLiteral("N"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '14'")).toInt(), 4); // two saves and blocks B and D
}

TEST_F(ConfiguracaoTela, AlterarPoeOTecladoNaSecaoEmVista)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    auto* arvore = c<QTreeWidget>(f, "TreeView1");
    // Finds the section by its exact caption, and the size check makes sure there is one such node
    // before it is used.
    const QList<QTreeWidgetItem*> empresa = arvore->findItems(QStringLiteral("Dados da Empresa"), Qt::MatchExactly);
    ASSERT_EQ(empresa.size(), 1);
    arvore->setCurrentItem(empresa.first());
    processa();
    altera(f);
    processa();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("EdtEmpresa"));
}

TEST_F(ConfiguracaoTela, CfopPadraoComecaPor5DentroE6ForaDoEstado)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    // Sends key presses straight to the field, one per character. The key code is unknown, so a
    // filter has just the character to judge by, and setText(), which raises no key event, is
    // avoided.
    const auto tecla = [](QLineEdit* e, const QString& texto) {
        for (QChar ch : texto) {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(e, &k);
        }
    };
    auto* dentro = c<QLineEdit>(f, "EdtCFOPD");
    auto* fora = c<QLineEdit>(f, "EdtCFOPF");
    dentro->clear();
    // The refused digit must leave the field empty, which also lets the next call start from a
    // clean field.
    tecla(dentro, QStringLiteral("6"));
    EXPECT_EQ(dentro->text(), QString());
    tecla(dentro, QStringLiteral("5102"));
    EXPECT_EQ(dentro->text(), QStringLiteral("5102"));
    fora->clear();
    tecla(fora, QStringLiteral("5"));
    EXPECT_EQ(fora->text(), QString());
    tecla(fora, QStringLiteral("6108"));
    EXPECT_EQ(fora->text(), QStringLiteral("6108"));
    // Typed over the whole text selected, or the first digit deleted: each keeps its code.
    for (auto [campo, errado] : {std::pair{dentro, QStringLiteral("6102")}, std::pair{fora, QStringLiteral("5102")}}) {
        const QString antes = campo->text();
        // With all text selected, a digit would replace the whole code. Typing 6102 over 5102 must
        // therefore fail at each key: the 6 is a wrong first digit, and so would be the 1, 0 and 2
        // after it.
        campo->selectAll();
        tecla(campo, errado);
        EXPECT_EQ(campo->text(), antes);
        campo->setCursorPosition(0);
        // Deleting the first digit of 5102 would leave 102, which no longer starts with 5, so the
        // key is refused.
        QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &apaga);
        EXPECT_EQ(campo->text(), antes);
    }
}

// The screen writes under its menu's right, 52 "V", as the users' form stores it: Alterar, the save
// and the Quillon.ini key editor each do their work with no write mode of their own.
TEST_F(ConfiguracaoTela, GravaComODireitoDoMenu)
{
    // The right is set before the screen opens, so the screen is opened, edited and saved under
    // it.
    direito52(QStringLiteral("V"));
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    mensagens().limpa();
    altera(f);
    EXPECT_TRUE(c<QPushButton>(f, "BtnMdSalvar")->isEnabled());
    c<QLineEdit>(f, "EdtEmpresa")->setText(QStringLiteral("Loja Nova"));
    salva(f);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("nmEmpresa")).toString(), QStringLiteral("Loja Nova"));

    // The workstation key editor, answered Yes when it asks.
    c<QLineEdit>(f, "EdtChave")->setText(QStringLiteral("porta"));
    // The three fields are the section, the key and the value of an entry in the ini file.
    c<QLineEdit>(f, "EdtFlag")->setText(QStringLiteral("com1"));
    c<QLineEdit>(f, "EdtParametro")->setText(QStringLiteral("com2"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(c<QPushButton>(f, "BitBtn3"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Tem certeza que deseja alterar o arquivo de configuração agora?")});
    // The value typed as com2 is stored in capitals. The "?" is the default for a missing entry,
    // so a write that never happened could not pass as a match.
    EXPECT_EQ(LeIniQuillon(QStringLiteral("PORTA"), QStringLiteral("com1"), QStringLiteral("?")), QStringLiteral("COM2"));
}

// Refused technician passwords count as refused releases do: at the workstation's limit both
// "Chave para alteração" boxes are emptied and disabled for the wait, a password tried meanwhile is
// not checked (nor logged), a reopened screen keeps waiting, and when the wait ends the boxes take
// input again and the right password unlocks.
TEST_F(ConfiguracaoTela, SenhaDoTecnicoRecusadaEsperaComoALiberacao)
{
    // Lowers the limit to two refusals, so the second wrong password already starts the wait.
    GravaIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("TentativasLiberacao"), QStringLiteral("2"));
    int atraso = 60'000;
    // Captures atraso by reference, so changing the variable later alters the wait without
    // installing the function again. The value is in milliseconds: 60'000 gives the 60 seconds in
    // the notice.
    zv::admin::limiteSenhaTecnico().defineAtraso([&atraso](int) { return atraso; });
    // Counts refusals in the event log, apart from the limiter's own count, so the test can tell
    // whether an attempt was really checked.
    const auto recusas = [this] {
        return um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Senha do técnico recusada na configuração'")).toInt();
    };
    // Opens in edit mode with the NF-e and NFS-e panels in view; answers the two boxes.
    const auto prepara = [this](TFrmConfigurar* f) {
        altera(f);
        auto* tipo = c<TGrupoOpcoes>(f, "RGTipoNF");
        tipo->setItemIndex(1);
        Q_EMIT tipo->clicado(1);
        f->mostraSecao(tela::SNFe);
        processa();
        return std::pair{c<QLineEdit>(f, "EdtSenha"), c<QLineEdit>(f, "EdtSenha2")};
    };

    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    QLineEdit* senha = nullptr;
    QLineEdit* senha2 = nullptr;
    std::tie(senha, senha2) = prepara(f);
    digitaESai(senha, QStringLiteral("ERRADA1"));
    EXPECT_TRUE(senha->text().isEmpty()) << "a refused password is cleared";
    EXPECT_TRUE(senha->isEnabled()) << "below the limit there is no wait";
    digitaESai(senha, QStringLiteral("ERRADA2"));
    // Each of the two wrong passwords was checked and logged; the number must not grow during the
    // wait.
    EXPECT_EQ(recusas(), 2);
    EXPECT_FALSE(senha->isEnabled());
    EXPECT_FALSE(senha2->isEnabled());
    // Both boxes wait, the NFS-e one too.
    for (const char* aviso : {"LblAguardeSenha", "LblAguardeSenha2"})
        EXPECT_EQ(c<QLabel>(f, aviso)->text(), QStringLiteral("Muitas tentativas. Aguarde 60 segundo(s) para tentar de novo."));
    if (auto* area = qobject_cast<QScrollArea*>(f->painel(tela::SNFe)))
        area->ensureWidgetVisible(senha);
    processa();
    foto(f, QStringLiteral("configuracao-senha-tecnico-aguarde.png"));
    // Calls the check directly with the right password, past the disabled fields: the wait is
    // enforced in the check itself and not just by the screen.
    EXPECT_FALSE(zv::admin::confereSenhaTecnico(QStringLiteral("KELMARD7"))) << "nothing is checked during the wait";
    EXPECT_EQ(recusas(), 2);
    EXPECT_FALSE(c(f, "BtnCertificado")->isEnabled());

    // Closing and opening the screen neither resets the count nor the wait.
    fecha(QStringLiteral("MiConfigurar"));
    f = abre();
    ASSERT_NE(f, nullptr);
    // The fields belong to the screen just closed, so both pointers must be taken again from the
    // new one.
    std::tie(senha, senha2) = prepara(f);
    EXPECT_FALSE(senha->isEnabled());
    EXPECT_FALSE(c<QLabel>(f, "LblAguardeSenha")->text().isEmpty());
    // The count is kept by limiteSenhaTecnico(), outside the screen, and so survives the closing.
    EXPECT_EQ(zv::admin::limiteSenhaTecnico().recusas(), 2);

    // A short wait ends by itself; the right password then unlocks and starts the count again.
    fecha(QStringLiteral("MiConfigurar"));
    // Ends the 60 second wait and clears the count; otherwise the screen opened next would still
    // be waiting.
    zv::admin::limiteSenhaTecnico().zera();
    atraso = 150;
    f = abre();
    ASSERT_NE(f, nullptr);
    std::tie(senha, senha2) = prepara(f);
    for (const char* errada : {"ERRADA3", "ERRADA4"})
        digitaESai(senha, QString::fromLatin1(errada));
    EXPECT_FALSE(senha->isEnabled());
    // Processes events for 400 ms, well past the 150 ms wait, so the screen can reopen its fields
    // by itself.
    processa(400);
    EXPECT_TRUE(senha->isEnabled());
    EXPECT_TRUE(senha2->isEnabled());
    EXPECT_TRUE(c<QLabel>(f, "LblAguardeSenha")->text().isEmpty());
    digitaESai(senha, QStringLiteral("KELMARD7"));
    EXPECT_TRUE(c(f, "BtnCertificado")->isEnabled());
    // The right password clears the count, so earlier mistakes do not add to later ones.
    EXPECT_EQ(zv::admin::limiteSenhaTecnico().recusas(), 0);
}

// The certificate's name and serial come from the chosen file: they take no typing in browse or
// edit mode until the technician's password opens the name; Cancelar locks it again.
TEST_F(ConfiguracaoTela, CertificadoSoAbreComASenhaDoTecnico)
{
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    auto* nome = c<QLineEdit>(f, "EdtCertificado");
    auto* serie = c<QLineEdit>(f, "EdtNrSerieCertificado");
    EXPECT_TRUE(nome->isReadOnly());
    altera(f);
    auto* tipo = c<TGrupoOpcoes>(f, "RGTipoNF");
    tipo->setItemIndex(1);
    Q_EMIT tipo->clicado(1);
    f->mostraSecao(tela::SNFe);
    processa();
    // Entering edit mode and showing the NF-e panel is not enough to open the name; the password
    // step is still needed.
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_TRUE(serie->isReadOnly());
    digitaESai(c<QLineEdit>(f, "EdtSenha"), QStringLiteral("KELMARD7"));
    EXPECT_FALSE(nome->isReadOnly());
    // The password opens the name alone. The serial number stays closed to typing and is filled by
    // choosing a certificate.
    EXPECT_TRUE(serie->isReadOnly());
    clica(c<QPushButton>(f, "BtnMdCancelar"));
    EXPECT_TRUE(nome->isReadOnly());
    altera(f);
    // The unlocking does not carry over: a new edit after cancelling starts with the name closed
    // again.
    EXPECT_TRUE(nome->isReadOnly());
}

// The certificate button asks the installed NF-e component, which lists the workstation's
// certificate folder: the chosen certificate's name and serial fill the two fields, an expired one
// is listed as such.
TEST_F(ConfiguracaoTela, CertificadoEscolhidoNaPastaDoComponente)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    CertificadosTeste ac;
    // Valid from yesterday for a year, counted from the day of the run, so the test does not age.
    // The next one ended five days ago and must be listed as expired.
    const auto loja = ac.emite(QStringLiteral("LOJA TESTE LTDA:12345678000195"), 0x5E1A, -1, 365, false, QStringLiteral("12345678000195"));
    const auto velho = ac.emite(QStringLiteral("LOJA TESTE LTDA:12345678000195"), 0x33, -400, -5, false, QStringLiteral("12345678000195"));
    CertificadosTeste::grava(pasta.filePath(QStringLiteral("loja-2025.pfx")), CertificadosTeste::pkcs12(loja, QStringLiteral("segredo1")));
    CertificadosTeste::grava(pasta.filePath(QStringLiteral("loja-2023.pfx")), CertificadosTeste::pkcs12(velho, QStringLiteral("velha")));
    auto config = std::make_shared<zv::nfe::ConfiguracaoComponente>();
    config->pastaCertificados = pasta.path();
    // Each file has its own password, picked here by the end of the path, so the component can
    // open both.
    config->senhaCertificado = [](const QString& a) {
        return a.endsWith(QLatin1String("2025.pfx")) ? QStringLiteral("segredo1") : QStringLiteral("velha");
    };
    // The lambda holds its own shared pointer to the settings, so they live as long as the factory
    // does.
    zv::nfe::defineFabricaNfeUtil([config] { return std::make_unique<zv::nfe::NfeUtilComponente>(config); });
    // Puts the factory back at the end of the test even when an ASSERT returns early; it is shared
    // state that other tests would otherwise inherit.
    const auto volta = qScopeGuard([] { zv::nfe::defineFabricaNfeUtil({}); });

    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    altera(f);
    auto* tipo = c<TGrupoOpcoes>(f, "RGTipoNF");
    tipo->setItemIndex(1);
    Q_EMIT tipo->clicado(1);
    f->mostraSecao(tela::SNFe);
    processa();
    digitaESai(c<QLineEdit>(f, "EdtSenha"), QStringLiteral("KELMARD7"));
    QStringList situacoes;
    bool abriu = false;
    // The timer is set before the click because the dialog is modal and the click does not return
    // until it closes. The lambda runs inside the dialog's own event loop, reads the table and
    // makes the choice.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<zv::nfe::TDlgCertificados*>(QApplication::activeModalWidget());
        if (!d)
            return;
        abriu = true;
        // Joins column 2, the serial number, with column 5, the situation, so one text per row
        // checks both.
        for (int i = 0; i < d->tabela()->rowCount(); ++i)
            situacoes << d->tabela()->item(i, 2)->text() + QLatin1Char(' ') + d->tabela()->item(i, 5)->text();
        foto(d, QStringLiteral("configuracao-escolha-certificado.png"));
        d->tabela()->selectRow(1); // loja-2025.pfx, after loja-2023.pfx
        clica(d->findChild<QPushButton*>(QStringLiteral("BtnEscolher")));
    });
    clica(c<QPushButton>(f, "BtnCertificado"));
    // Without this check a dialog that never opened would surface merely as empty fields below.
    ASSERT_TRUE(abriu);
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("33 Vencido"), QStringLiteral("5E1A Válido")}));
    EXPECT_EQ(c<QLineEdit>(f, "EdtCertificado")->text(), QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_EQ(c<QLineEdit>(f, "EdtNrSerieCertificado")->text(), QStringLiteral("5E1A"));
}

// "Histórico das Versões" opens the alerts of a period as the toolbar button does, and nothing more
// while that window is open.
TEST_F(ConfiguracaoTela, HistoricoDasVersoesAbreOsAlertasUmaVez)
{
    // Makes the toolbar button's window available to the test; criadas then counts how many times
    // it is created.
    tela(QStringLiteral("ToolButton16"));
    TFrmConfigurar* f = abre();
    ASSERT_NE(f, nullptr);
    f->mostraSecao(zv::admin::configuracao::SHistorico);
    // The second call finds the window open and must not create another, hence the count of 1.
    f->mostraSecao(zv::admin::configuracao::SHistorico);
    EXPECT_EQ(criadas, 1);
    ASSERT_NE(TelaAberta(QStringLiteral("ToolButton16")), nullptr);
    // The toolbar button is disabled while its window is open, even though the window was opened
    // from the settings screen.
    EXPECT_FALSE(item(QStringLiteral("ToolButton16"))->isEnabled());
    fecha(QStringLiteral("ToolButton16"));
    // Once the window is closed the section opens a new one, so the single opening applies to the
    // time it is on screen and not to the life of the settings screen.
    f->mostraSecao(zv::admin::configuracao::SHistorico);
    EXPECT_EQ(criadas, 2);
}
