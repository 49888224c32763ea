/*
 * Drives the registry screens for product tax rates, ICMS with ISS on one and IPI on the other,
 * through their real boxes and buttons, and checks the messages shown, the rows stored and the
 * events logged. The arithmetic and formatting rules behind the screens are also called directly,
 * without a window. A typical test seeds rows by SQL, opens a screen, locates a row or presses the
 * new button, fills boxes and saves. Messages pile up between steps, so a test clears them before
 * an action whose exact messages it compares.
 */
#include "fiscal/registros/CdAliquota.h"
#include "fiscal/registros/RegrasRegistros.h"
#include "fiscal/registros/cdAliquotaIPI.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/core/NumeroDigitado.h"
#include "TesteRegistrosFiscais.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace zv::teste;
namespace RR = zv::fiscal::registros;

namespace {

// Googletest builds a new fixture object for each TEST_F, so m_icms starts null every time and no
// screen pointer carries over from one test to the next.
class RegistroAliquotas : public TesteRegistrosFiscais {
protected:
    // Keeps the opened screen in m_icms as well as returning it. The modos letters set the rights
    // of the session: with "V" alone the new, change and delete buttons answer "Acesso Negado!".
    TFrmCdAliquota* abreIcms(const QString& modos = QStringLiteral("VNAE"))
    {
        return m_icms = abre<TFrmCdAliquota>("MiAliquotas", 108, modos);
    }
    // vlValor|vlAliqFCP|nrReducao|vlAliquotaReduzida|dsFlag of a rate.
    QString linha(const QString& codigo)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida, dsFlag FROM Aliquotas "
                                                "WHERE dsCodTributacao = :c"));
        q.executa({{"c", codigo}});
        // A missing row gives an empty string, so comparing the result with QString() proves that
        // a code was not stored or was deleted.
        if (!q.proxima())
            return {};
        QStringList r;
        // QString::number writes up to six significant digits, a decimal point and no trailing
        // zeros: 18,00 reads back as "18" and 33,33 as "33.33". Expected strings must follow this
        // form, not the comma form of the boxes.
        for (int i = 0; i < 4; ++i)
            r << QString::number(q.valor(i).toDouble());
        r << q.valor(4).toString();
        return r.join(QLatin1Char('|'));
    }
    // Inserts straight into the table, past the screen and its rules, so no event is logged. The
    // other three figures are zero, so a seeded 17 of kind C reads back through linha as
    // "17|0|0|0|C". Call it before abreIcms so that the row is there when the list is loaded.
    void aliquota(const char* codigo, const char* flag, double valor)
    {
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, vlAliqFCP, nrReducao, vlAliquotaReduzida) "
                           "VALUES (:c, :f, :v, 0, 0, 0)"),
            {{"c", QString::fromLatin1(codigo)}, {"f", QString::fromLatin1(flag)}, {"v", valor}});
    }

    // Null until abreIcms runs; the tests use it without a further check, so that call has to come
    // first.
    TFrmCdAliquota* m_icms = nullptr;
};

} // namespace

TEST(RegrasAliquotas, ReduzidaEmPontoFixoECfopComZeros)
{
    struct Caso {
        const char* aliquota;
        const char* reducao;
        const char* reduzida;
    };
    // The reduced rate is the rate times (100 - reduction) / 100: 18 x 66,67 / 100 = 12,0006 and
    // 12 x 66,67 / 100 = 8,0004. A reduction of zero gives 0,0000 and not the full 18, because
    // without a reduction there is no reduced rate. A reduction of 100 also ends at zero.
    for (const Caso& c : {Caso{"18", "33,33", "12,0006"}, Caso{"18", "0", "0,0000"}, Caso{"0", "33,33", "0,0000"},
                          Caso{"12", "33,33", "8,0004"}, Caso{"7", "100", "0,0000"}}) {
        SCOPED_TRACE(c.aliquota);
        const auto reduzida = RR::aliquotaReduzida(zv::moedaDigitada(QString::fromLatin1(c.aliquota), {}, {4, false}),
                                                   zv::moedaDigitada(QString::fromLatin1(c.reducao), {}, {4, false}));
        EXPECT_EQ(RR::formataNumero(reduzida, 4), QString::fromLatin1(c.reduzida));
    }
    // Four decimals are kept in the calculation and two are shown, which is why the screen tests
    // below expect 12,00 where the rule gives 12,0006.
    EXPECT_EQ(RR::formataNumero(zv::moedaDigitada(QStringLiteral("12,0006"), {}, {4, false}), 2), QStringLiteral("12,00"));
    EXPECT_THROW(zv::moedaDigitada(QStringLiteral("1,2,3"), {}, {4, false}), zv::Erro);
    // Codes are filled with zeros on the left up to four characters; a full one is left as it is,
    // and an empty one stays empty instead of becoming "0000".
    for (const auto& [de, para] : {std::pair{"102", "0102"}, std::pair{"5102", "5102"}, std::pair{"0102", "0102"},
                                   std::pair{"7", "0007"}, std::pair{"", ""}})
        EXPECT_EQ(RR::formataCfop(QString::fromLatin1(de)), QString::fromLatin1(para)) << de;
}

TEST_F(RegistroAliquotas, IncluiIcmsComReduzidaDaSituacaoDosDadosEUmEvento)
{
    abreIcms();
    ASSERT_NE(m_icms, nullptr);
    EXPECT_EQ(m_icms->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de alíquotas tributárias dos produtos"));
    // These three rows are in the table before any test adds its own. Other tests count on them:
    // the total is 3 with nothing added and 4 after one seeded row.
    EXPECT_EQ(textos(m_icms->ADOQryConsulta, 0), (QStringList{"FF", "II", "NN"}));
    // The list shows ISS; the row typed is ICMS: its reduced rate still counts.
    escolhe(m_icms->RgSituacao, 1);
    EXPECT_TRUE(textos(m_icms->ADOQryConsulta, 0).isEmpty());
    clica(m_icms, "BtnMdNovo");
    EXPECT_EQ(m_icms->PgCtrolMdCadastro->currentWidget(), m_icms->TBSheetMdCadastroDados);
    EXPECT_EQ(m_icms->EdtReducao->text(), QStringLiteral("0,0000"));
    // Two radio groups differ by little in name: RgSituacao chooses what the list shows,
    // RGSituacaoDados the kind of the row being typed. They are set to different kinds here so
    // that a calculation reading the wrong group would show up.
    escolhe(m_icms->RGSituacaoDados, 0);
    preenche(m_icms->EdtCodigo, QStringLiteral("17"));
    preenche(m_icms->EdtAliquota, QStringLiteral("18"));
    EXPECT_EQ(m_icms->EdtAliquota->text(), QStringLiteral("18,00"));
    preenche(m_icms->EdtAliquotaFCP, QStringLiteral("2"));
    EXPECT_EQ(m_icms->EdtAliquotaFCP->text(), QStringLiteral("2,00"));
    preenche(m_icms->EdtReducao, QStringLiteral("33,33"));
    EXPECT_EQ(m_icms->EdtReducao->text(), QStringLiteral("33,3300"));
    // 18 with a reduction of 33,33 gives 12,0006, shown with two decimals. The box is filled by
    // the screen alone, hence read-only.
    EXPECT_EQ(m_icms->EdtAliquotaReduzida->text(), QStringLiteral("12,00"));
    EXPECT_TRUE(m_icms->EdtAliquotaReduzida->isReadOnly());
    foto(m_icms->janelaMdi(), QStringLiteral("MiAliquotas-dados.png"));
    clica(m_icms, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // The stored reduced rate has two decimals as well: 12,0006 would read back as "12.0006", not
    // "12".
    EXPECT_EQ(linha(QStringLiteral("17")), QStringLiteral("18|2|33.33|12|C"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de Aliquotas|17|7|7")});

    // A change of the rate recomputes the reduced one at the save, even without leaving the field.
    escolhe(m_icms->RgSituacao, 0);
    ASSERT_TRUE(m_icms->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("17")));
    clica(m_icms, "BtnMdAlterar");
    EXPECT_TRUE(m_icms->EdtCodigo->isReadOnly());
    EXPECT_FALSE(m_icms->RGSituacaoDados->isEnabled());
    // setText changes the box without the steps of typing and leaving it, so the reduced rate on
    // screen is still that of 18. The save has to work it out again: 12 x 66,67 / 100 = 8,0004,
    // stored as 8.
    m_icms->EdtAliquota->setText(QStringLiteral("12,00"));
    mensagens().limpa();
    clica(m_icms, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(linha(QStringLiteral("17")), QStringLiteral("12|2|33.33|8|C"));
    EXPECT_EQ(m_icms->EdtAliquotaReduzida->text(), QStringLiteral("8,00"));
    foto(m_icms->janelaMdi(), QStringLiteral("MiAliquotas-lista.png"));
}

// A rate typed as a person types it, with a thousands point or more decimals than its box takes, is
// refused naming its box when left and again at Salvar: never cut to "1.234", read as 1,234 and
// stored as 1,23 with "Alteração Ok!". Every rate box of both rate registries.
TEST_F(RegistroAliquotas, TaxaDigitadaMalformadaRecusadaSemGravar)
{
    aliquota("17", "C", 17);
    sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor, nrReducao, vlAliquotaReduzida) VALUES ('I5', 5, 0, 0)"));
    abreIcms();
    ASSERT_TRUE(m_icms->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("17")));
    // Both screens are put into the change state once and stay there for the whole table of cases;
    // this works because a refused save does not leave that state.
    clica(m_icms, "BtnMdAlterar");
    auto* ipi = abre<TFrmCdAliquotaIPI>("MiAliquotasIPI", 108);
    ASSERT_NE(ipi, nullptr);
    ASSERT_TRUE(ipi->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("I5")));
    clica(ipi, "BtnMdAlterar");
    // The table copies box pointers, so it can be built only after both screens are open. The base
    // class pointer lets one loop drive either screen. The captions hold accented letters in UTF-8
    // and are converted with fromUtf8.
    const struct {
        TFrmMdCadastro* tela;
        QLineEdit* caixa;
        const char* digitado;
        const char* campo;
    } casos[] = {
        {m_icms, m_icms->EdtAliquota, "1.234,5", "Alíquota ICMS ( % )"},
        {m_icms, m_icms->EdtAliquota, "18,125", "Alíquota ICMS ( % )"},
        {m_icms, m_icms->EdtAliquotaFCP, "2,,5", "Alíquota FCP ( % )"},
        {m_icms, m_icms->EdtReducao, "33,33333", "Redução de ICMS ( % )"},
        {ipi, ipi->EdtAliquota, "1.234,5", "Alíquota ( % )"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Two screens are open, and a box receives focus and loses it properly only in the active
        // window. Without raising and activating the right one, the check on leaving the box and
        // the hasFocus test would not be reliable.
        c.tela->window()->raise();
        QApplication::setActiveWindow(c.tela->window());
        c.tela->janelaMdi()->mdiArea()->setActiveSubWindow(c.tela->janelaMdi());
        processa();
        // The valid text is kept and put back at the end of the round. Otherwise the refused text
        // would still be there for the next case, whose message could then name the wrong box.
        const QString antes = c.caixa->text();
        c.caixa->setFocus(Qt::TabFocusReason);
        processa();
        mensagens().limpa();
        preenche(c.caixa, QString::fromUtf8(c.digitado));
        // An ASSERT, since the next line takes the first message and needs the list not to be
        // empty.
        ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens().textos().first().contains(
            QStringLiteral("não é um valor válido no campo \"%1\".").arg(QString::fromUtf8(c.campo))))
            << mensagens().textos().first().toStdString();
        EXPECT_TRUE(c.caixa->hasFocus());
        mensagens().limpa();
        clica(c.tela, "BtnMdSalvar");
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Alteração Ok!")));
        // Both tables are checked in every round, whichever screen was used, so a write to either
        // row is noticed.
        EXPECT_EQ(linha(QStringLiteral("17")), QStringLiteral("17|0|0|0|C"));
        EXPECT_EQ(um(QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodTributacao = 'I5'")).toDouble(), 5.0);
        c.caixa->setText(antes);
    }
}

// A rate or a reduction out of its range (a minus typed, a rate of 1800 for 18,00, a reduction
// past the whole base, which turns the reduced rate negative) is refused at Salvar naming its box,
// the box gets the focus and nothing is written; the entry stays to be corrected.
TEST_F(RegistroAliquotas, PercentualForaDaFaixaRecusadoSemGravar)
{
    abreIcms();
    auto* ipi = abre<TFrmCdAliquotaIPI>("MiAliquotasIPI", 108);
    ASSERT_NE(ipi, nullptr);
    // The icms flag picks the screen. An empty reducao means that none is typed, as on the IPI
    // screen, whose case covers just the negative rate. A reduction of 150 on a rate of 18 would
    // give 18 x -50 / 100 = -9.
    const struct {
        bool icms;
        const char* aliquota;
        const char* reducao;
        const char* mensagem;
    } casos[] = {
        {true, "-18", "0", "O valor de \"Alíquota ICMS ( % )\" (-18) deve estar entre 0 e 100."},
        {true, "1800", "0", "O valor de \"Alíquota ICMS ( % )\" (1800) deve estar entre 0 e 100."},
        {true, "18", "150", "O valor de \"Redução de ICMS ( % )\" (150) deve estar entre 0 e 100."},
        {true, "18", "-50", "O valor de \"Redução de ICMS ( % )\" (-50) deve estar entre 0 e 100."},
        {false, "-5", "", "O valor de \"Alíquota ( % )\" não pode ser negativo (-5)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // The two pointers have different types, so one is cast to the common base to give the
        // conditional expression a single type.
        TFrmMdCadastro* tela = c.icms ? static_cast<TFrmMdCadastro*>(m_icms) : ipi;
        tela->window()->raise();
        tela->janelaMdi()->mdiArea()->setActiveSubWindow(tela->janelaMdi());
        processa();
        clica(tela, "BtnMdNovo");
        QLineEdit* aliquota = c.icms ? m_icms->EdtAliquota : ipi->EdtAliquota;
        preenche(c.icms ? m_icms->EdtCodigo : ipi->EdtCodigo, QStringLiteral("17"));
        preenche(aliquota, QString::fromLatin1(c.aliquota));
        if (c.icms)
            preenche(m_icms->EdtReducao, QString::fromLatin1(c.reducao));
        // Cleared after the boxes are filled, so the comparison below covers the messages of the
        // save alone.
        mensagens().limpa();
        clica(tela, "BtnMdSalvar");
        EXPECT_EQ(mensagens().textos().join(QLatin1Char('|')).toStdString(), std::string(c.mensagem));
        EXPECT_TRUE(estado(tela, TFrmMdCadastro::Novo));
        // The focus is expected in the reduction box when the case types a reduction other than
        // "0", and in the rate box otherwise. The empty text of the IPI case fails the first test,
        // so the ICMS box is not picked for it.
        EXPECT_TRUE((*c.reducao && QByteArray(c.reducao) != "0" ? m_icms->EdtReducao : aliquota)->hasFocus());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Aliquotas WHERE dsCodTributacao = '17'")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM AliquotasIPI WHERE dsCodTributacao = '17'")).toInt(), 0);
        // Leaves the new state, so that the next case can start again from the new button.
        clica(tela, "BtnMdCancelar");
    }
    // The rules refuse them too, whoever saves.
    RR::LinhaAliquota negativa{QStringLiteral("17"), QStringLiteral("C"), 18, 0, 150, 0};
    EXPECT_THROW(RR::incluiAliquota(negativa), zv::Erro);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Aliquotas WHERE dsCodTributacao = '17'")).toInt(), 0);
}

TEST_F(RegistroAliquotas, AlteracaoGravaSoALinhaCarregadaComOCodigoTravado)
{
    // Two rows are needed: if the save took its key from the code box, row 18 would be changed
    // instead of row 17.
    aliquota("17", "C", 17);
    aliquota("18", "C", 18);
    abreIcms();
    ASSERT_TRUE(m_icms->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("17")));
    clica(m_icms, "BtnMdAlterar");
    // Typing into the code changes nothing: the change addresses the row loaded.
    digita(m_icms->EdtCodigo, QStringLiteral("8"));
    EXPECT_EQ(m_icms->EdtCodigo->text(), QStringLiteral("17"));
    // A read-only QLineEdit ignores keys but still accepts setText, so this really puts another
    // code in the box. The save must still write to 17, the row loaded.
    m_icms->EdtCodigo->setText(QStringLiteral("18"));
    preenche(m_icms->EdtAliquota, QStringLiteral("19"));
    clica(m_icms, "BtnMdSalvar");
    EXPECT_EQ(linha(QStringLiteral("17")), QStringLiteral("19|0|0|0|C"));
    EXPECT_EQ(linha(QStringLiteral("18")), QStringLiteral("18|0|0|0|C"));

    // The row another workstation deleted meanwhile: nothing is written and no success is shown.
    ASSERT_TRUE(m_icms->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("18")));
    clica(m_icms, "BtnMdAlterar");
    // Deleted after the change began, so the save finds no row with its key. The log is emptied
    // too, so that the check for no events speaks of this save alone.
    sql(QStringLiteral("DELETE FROM Aliquotas WHERE dsCodTributacao = '18'"));
    sql(QStringLiteral("DELETE FROM LogEventos"));
    mensagens().limpa();
    clica(m_icms, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Outra estação excluiu a alíquota 18 depois do carregamento desta tela. Nada foi gravado!")});
    EXPECT_TRUE(eventos().isEmpty());
    // Unlike a refused value, which keeps the entry open for correction, a vanished row ends the
    // change, as nothing is left to correct.
    EXPECT_TRUE(estado(m_icms, TFrmMdCadastro::Padrao));
}

TEST_F(RegistroAliquotas, CodigoCurtoOuRepetidoParaOSalvarNoEstadoNovo)
{
    aliquota("17", "S", 5);
    abreIcms();
    struct Caso {
        const char* codigo;
        const char* mensagem;
    };
    // The kind named in the message is that of the row already stored: 17 was seeded with flag S
    // and is reported as ISS, while FF, present from the start, is ICMS.
    for (const Caso& c : {Caso{"1", "O código da alíquota tem que ter necessariamente dois caracteres!"},
                          Caso{"17", "Essa alíquota já fora cadastrada anteriormente como ISS."},
                          Caso{"FF", "Essa alíquota já fora cadastrada anteriormente como ICMS."}}) {
        SCOPED_TRACE(c.codigo);
        clica(m_icms, "BtnMdNovo");
        preenche(m_icms->EdtCodigo, QString::fromLatin1(c.codigo));
        preenche(m_icms->EdtAliquota, QStringLiteral("18"));
        mensagens().limpa();
        clica(m_icms, "BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(estado(m_icms, TFrmMdCadastro::Novo));
        EXPECT_EQ(m_icms->EdtAliquota->text(), QStringLiteral("18,00"));
        clica(m_icms, "BtnMdCancelar");
    }
    // Three initial rows plus the seeded one: none of the refused saves added a row.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Aliquotas")).toInt(), 4);
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(RegistroAliquotas, NumerosDigitadosSaoConferidosNaSaida)
{
    abreIcms();
    clica(m_icms, "BtnMdNovo");
    preenche(m_icms->EdtCodigo, QStringLiteral("20"));
    // A negative FCP rate becomes zero; an empty reduction zero with four decimals.
    preenche(m_icms->EdtAliquotaFCP, QStringLiteral("-1"));
    EXPECT_EQ(m_icms->EdtAliquotaFCP->text(), QStringLiteral("0,00"));
    preenche(m_icms->EdtReducao, QString());
    EXPECT_EQ(m_icms->EdtReducao->text(), QStringLiteral("0,0000"));
    // A rate that is not a number is refused: it keeps its text and the focus, and is not saved.
    const QString recusa = QStringLiteral("\"1,2,3\" não é um valor válido no campo \"Alíquota ICMS ( % )\". Digite o valor "
                                          "com vírgula antes dos decimais, sem pontos, por exemplo 2,50.");
    preenche(m_icms->EdtAliquota, QStringLiteral("1,2,3"));
    // Nothing was cleared before this point, so a single message also shows that the negative FCP
    // rate and the empty reduction were corrected silently.
    EXPECT_EQ(mensagens().textos(), QStringList{recusa});
    EXPECT_EQ(m_icms->EdtAliquota->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(QApplication::focusWidget(), m_icms->EdtAliquota);
    // Cleared so that the same text found after the save can come only from the save, which checks
    // the box again.
    mensagens().limpa();
    clica(m_icms, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{recusa});
    EXPECT_EQ(linha(QStringLiteral("20")), QString());
    EXPECT_TRUE(estado(m_icms, TFrmMdCadastro::Novo));
    // With ISS chosen on the data page the reduced rate is zero.
    preenche(m_icms->EdtAliquota, QStringLiteral("5"));
    escolhe(m_icms->RGSituacaoDados, 1);
    EXPECT_EQ(m_icms->LblAliquota->text(), QStringLiteral("Alíquota ISS ( % ) *"));
    // For ICMS, 5 reduced by 10 would give 4,50; ISS has no reduced rate. The reduction itself is
    // still stored, as the 10 in the row below shows.
    preenche(m_icms->EdtReducao, QStringLiteral("10"));
    EXPECT_EQ(m_icms->EdtAliquotaReduzida->text(), QStringLiteral("0,00"));
    clica(m_icms, "BtnMdSalvar");
    EXPECT_EQ(linha(QStringLiteral("20")), QStringLiteral("5|0|10|0|S"));
}

TEST_F(RegistroAliquotas, ExclusaoRecusadaEnquantoUmProdutoUsaAAliquota)
{
    aliquota("17", "C", 17);
    aliquota("07", "C", 7);
    produto(1, "dsCodTributacao", QStringLiteral("17"));
    abreIcms();
    ASSERT_TRUE(m_icms->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("17")));
    clica(m_icms, "BtnMdExcluir");
    // The question comes first and the use by a product is checked after it is confirmed, so both
    // messages appear in this order.
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Confirma a exclusão desta alíquota?"), QStringLiteral("Você não pode excluir esta aliquota!")}));
    EXPECT_EQ(linha(QStringLiteral("17")), QStringLiteral("17|0|0|0|C"));

    ASSERT_TRUE(m_icms->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("07")));
    mensagens().limpa();
    clica(m_icms, "BtnMdExcluir");
    // Looks at the last message because the confirmation question comes before it.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Aliquota excluída com sucesso!"));
    EXPECT_EQ(linha(QStringLiteral("07")), QString());
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de Aliquotas|07|7|7")});
    // The data page shows the first row of the new list.
    EXPECT_EQ(m_icms->EdtCodigo->text(), QStringLiteral("17"));
}

TEST_F(RegistroAliquotas, DireitosDaEtiqueta108)
{
    abreIcms(QStringLiteral("V"));
    for (const char* b : {"BtnMdNovo", "BtnMdAlterar"}) {
        SCOPED_TRACE(b);
        mensagens().limpa();
        clica(m_icms, b);
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_TRUE(estado(m_icms, TFrmMdCadastro::Padrao));
    }
    mensagens().limpa();
    clica(m_icms, "BtnMdExcluir");
    // A single message: the right is checked before the confirmation question, so a user without
    // it is never asked.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Aliquotas")).toInt(), 3);
}

TEST_F(RegistroAliquotas, AliquotaIpiIncluiAlteraEExcluiComUso)
{
    auto* t = abre<TFrmCdAliquotaIPI>("MiAliquotasIPI", 108);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Alíquotas IPI"));
    clica(t, "BtnMdNovo");
    // The reduction box exists on this screen but is hidden. isVisibleTo asks whether it would
    // show if the screen did, so the answer does not depend on the window being on display.
    EXPECT_FALSE(t->EdtReducao->isVisibleTo(t));
    EXPECT_EQ(t->EdtReducao->text(), QStringLiteral("0,00"));
    preenche(t->EdtCodigo, QStringLiteral("05"));
    preenche(t->EdtAliquota, QStringLiteral("5"));
    EXPECT_EQ(t->EdtAliquota->text(), QStringLiteral("5,00"));
    foto(t->janelaMdi(), QStringLiteral("MiAliquotasIPI-dados.png"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodTributacao = '05'")).toDouble(), 5.0);

    // The same code again stays in the new state.
    clica(t, "BtnMdNovo");
    preenche(t->EdtCodigo, QStringLiteral("05"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    // The message ends with a space, and the comparison is exact.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alíquota já cadastrada! ")});
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Novo));
    clica(t, "BtnMdCancelar");

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("dsCodTributacao"), QStringLiteral("05")));
    clica(t, "BtnMdAlterar");
    EXPECT_TRUE(t->EdtCodigo->isReadOnly());
    preenche(t->EdtAliquota, QStringLiteral("7,5"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(um(QStringLiteral("SELECT vlValor FROM AliquotasIPI WHERE dsCodTributacao = '05'")).toDouble(), 7.5);

    // The product refers to the rate through cdIPI, not through the dsCodTributacao column used
    // for ICMS and ISS. Its use blocks the deletion until the products are removed below.
    produto(2, "cdIPI", QStringLiteral("05"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não pode excluir esta aliquota!"));
    sql(QStringLiteral("DELETE FROM Produto"));
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Aliquota excluída com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM AliquotasIPI")).toInt(), 0);
    // Three successful writes, three events: the refused duplicate and the refused deletion leave
    // no trace in the log.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Inclusão de Aliquotas IPI|05|7|7"), QStringLiteral("Alteração de Aliquotas IPI|05|7|7"),
                                      QStringLiteral("Exclusão de Aliquotas IPI|05|7|7")}));
}
