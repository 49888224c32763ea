// The collection types registry: rights of its own tag, the protected types, and what a save
// and a delete write.
#include "reports/finance/tiposcobranca/cdcobranca.h"
#include "TesteFinanceiro.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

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
};

// New, change and delete follow tag 105 of the screen in modes N, A and E: with the view mode
// alone nothing is created, changed or deleted.
TEST_F(TiposCobrancaTela, DireitosDaPropriaEtiqueta)
{
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (4, 'BOLETO', '99', 'S')"));
    permite(102, QStringLiteral("NAE"));
    permite(18, QStringLiteral("E"));
    auto* t = abre<TFrmcdCobranca>("miCadCobranca", 105, "V");
    ASSERT_NE(t, nullptr);
    dados(t);
    clica(t, "BtnMdNovo");
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    t->EdtCobra->setText(QStringLiteral("CARNÊ"));
    clica(t, "BtnMdSalvar");
    clica(t, "BtnMdAlterar");
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    mensagens().responde({true});
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(tipos(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsDescricao FROM TP_COBRANCA")).toString(), QStringLiteral("BOLETO"));
}

// A new type is saved trimmed under the next code with SPED type 99 and its event; a change writes
// only the description; a delete asks first and removes it, each with its message and event row.
TEST_F(TiposCobrancaTela, IncluiAlteraExclui)
{
    sql(QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao, cdTipoSped, dsAlteraExcluir) VALUES (4, 'DUPLICATA', '00', NULL)"));
    auto* t = abre<TFrmcdCobranca>("miCadCobranca", 105, "VNAE");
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
    auto* t = abre<TFrmcdCobranca>("miCadCobranca", 105, "VNAE");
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

} // namespace
