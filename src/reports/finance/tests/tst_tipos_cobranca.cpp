// The collection types registry: the rights of each action, the protected types, and what a save
// and a delete write.
#include "reports/finance/tiposcobranca/cdcobranca.h"
#include "TesteFinanceiro.h"
#include "Tela.h"
#include "platform/db/CopiaRegistro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <ostream>

namespace {

class TiposCobrancaTela : public TesteFinanceiro {
protected:
    QVariant um(const QString& s, zv::db::Parametros v = {}) { return zv::db::escalar(db(), s, v); }
    void clica(TFrmcdCobranca* t, const char* botao)
    {
        zv::teste::acha<QPushButton>(t, QString::fromLatin1(botao))->click();
        zv::teste::processa();
    }
    // The data page, as the user turns to it before the editing buttons.
    void dados(TFrmcdCobranca* t)
    {
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        zv::teste::processa();
    }
    int tipos() { return um(QStringLiteral("SELECT COUNT(*) FROM TP_COBRANCA")).toInt(); }
    // The screen for a user who may create, change and delete types.
    TFrmcdCobranca* liberada()
    {
        permite(102, QStringLiteral("NA"));
        permite(18, QStringLiteral("E"));
        return abre<TFrmcdCobranca>("miCadCobranca", 105, "V");
    }
};

// Rights as granted per tag: the menu's tag 105 in mode V opens the screen, each action then
// checks its own tag and mode.
struct CasoDireitos {
    const char* nome;
    const char* d105;
    const char* d102;
    const char* d18;
    bool inclui, altera, exclui;
};
void PrintTo(const CasoDireitos& c, std::ostream* os) { *os << c.nome; }

class DireitosTiposCobranca : public TiposCobrancaTela, public ::testing::WithParamInterface<CasoDireitos> {};

// New needs mode N and change mode A of tag 102, delete mode E of tag 18; the menu's own tag 105 in
// modes N, A and E allows none of them, nor does E of 102, N and A of 18.
TEST_P(DireitosTiposCobranca, DireitosDaPropriaEtiqueta)
{
    const CasoDireitos& c = GetParam();
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (4, 'BOLETO', '99', 'S')"));
    permite(102, QString::fromLatin1(c.d102));
    permite(18, QString::fromLatin1(c.d18));
    auto* t = abre<TFrmcdCobranca>("miCadCobranca", 105, c.d105);
    ASSERT_NE(t, nullptr);

    dados(t);
    clica(t, "BtnMdNovo");
    EXPECT_EQ(t->Status, c.inclui ? TFrmMdCadastro::Novo : TFrmMdCadastro::Padrao);
    if (t->Status == TFrmMdCadastro::Novo) {
        t->EdtCobra->setText(QString::fromUtf8("CARNÊ"));
        clica(t, "BtnMdSalvar");
    }
    EXPECT_EQ(tipos(), c.inclui ? 2 : 1);

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 4));
    dados(t);
    clica(t, "BtnMdAlterar");
    EXPECT_EQ(t->Status, c.altera ? TFrmMdCadastro::Alterar : TFrmMdCadastro::Padrao);
    if (t->Status == TFrmMdCadastro::Alterar) {
        t->EdtCobra->setText(QStringLiteral("BOLETO BANCARIO"));
        clica(t, "BtnMdSalvar");
    }
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA WHERE cdCobranca = 4")).toString(),
              c.altera ? QStringLiteral("BOLETO BANCARIO") : QStringLiteral("BOLETO"));

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 4));
    dados(t);
    mensagens().responde({true});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TP_COBRANCA WHERE cdCobranca = 4")).toInt(), c.exclui ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, DireitosTiposCobranca,
                         ::testing::Values(CasoDireitos{"inclui_altera_sem_excluir", "V", "NAE", "", true, true, false},
                                           CasoDireitos{"exclui_pela_etiqueta_18", "V", "", "NAE", false, false, true},
                                           CasoDireitos{"so_a_etiqueta_do_menu", "VNAE", "", "", false, false, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A new type is saved trimmed under the next code with SPED type 99 and its event; a change writes
// only the description; a delete asks first and removes it, each with its message and event row.
TEST_F(TiposCobrancaTela, IncluiAlteraExclui)
{
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (4, 'DUPLICATA', '00', NULL)"));
    auto* t = liberada();
    ASSERT_NE(t, nullptr);
    dados(t);
    clica(t, "BtnMdNovo");
    EXPECT_EQ(t->EdtCodigo->text(), QStringLiteral("5"));
    EXPECT_EQ(t->CBxTipo_Tit_Sped->currentText(), QStringLiteral("99 - Outros"));
    t->EdtCobra->setText(QStringLiteral("  CARNÊ DA LOJA "));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Inclusão Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao || '|' || cdTipoSped || '|' || dsAlteraExcluir FROM TP_COBRANCA WHERE cdCobranca = 5"))
                  .toString(),
              QString::fromUtf8("CARNÊ DA LOJA|99|S"));

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 4));
    dados(t);
    clica(t, "BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtCobra->setText(QStringLiteral("DUPLICATA MERCANTIL"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Alteração Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao || '|' || cdTipoSped FROM TP_COBRANCA WHERE cdCobranca = 4")).toString(),
              QStringLiteral("DUPLICATA MERCANTIL|00"));

    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 5));
    dados(t);
    mensagens().responde({false});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(tipos(), 2);
    mensagens().responde({true});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Tipo de cobrança excluida com sucesso!"));
    EXPECT_EQ(tipos(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '7' AND dsEvento IN "
                                "('Inclusão de Tipo de Cobrança', 'Alteração de Tipo de Cobrança', 'Exclusão de Tipo de Cobrança')"))
                  .toInt(),
              3);
}

// A type marked 'N' is shown, but change and delete refuse it with their messages and leave it.
TEST_F(TiposCobrancaTela, TipoProtegidoRecusado)
{
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (1, 'DUPLICATA', '00', 'N')"));
    auto* t = liberada();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 1));
    dados(t);
    clica(t, "BtnMdAlterar");
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Proibido alterar este Tipo de cobrança!"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->CBxTipo_Tit_Sped->currentText(), QStringLiteral("00 - Duplicatas"));
    mensagens().responde({true});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Proibido excluir este Tipo de cobrança!"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA WHERE cdCobranca = 1")).toString(), QStringLiteral("DUPLICATA"));
}

// The description changed by another station between the type shown and Salvar: this station's
// change is refused, naming the type, and the other one's stays; the screen then shows it. A type
// another station then deletes is said gone by the delete.
TEST_F(TiposCobrancaTela, DescricaoAlteradaEmOutraEstacaoRecusada)
{
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (4, 'BOLETO', '99', 'S')"));
    auto* t = liberada();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Codigo"), 4));
    dados(t);
    clica(t, "BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtCobra->setFocus();
    t->EdtCobra->selectAll();
    zv::teste::digita(t->EdtCobra, QStringLiteral("BOLETO BANCÁRIO"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE TP_COBRANCA SET dsDescricao = 'BOLETO ITAU' WHERE cdCobranca = 4"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaAlterada(QStringLiteral("o tipo de cobrança 4 - BOLETO")));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA WHERE cdCobranca = 4")).toString(), QStringLiteral("BOLETO ITAU"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->EdtCobra->text(), QStringLiteral("BOLETO ITAU"));
    zv::teste::foto(t, QStringLiteral("cdcobranca-recusada.png"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '7'")).toInt(), 0);

    // Then deleted elsewhere while shown here: the delete says so and logs nothing.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM TP_COBRANCA WHERE cdCobranca = 4"));
    mensagens().responde({true});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o tipo de cobrança 4 - BOLETO ITAU")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '7'")).toInt(), 0);
}

} // namespace
