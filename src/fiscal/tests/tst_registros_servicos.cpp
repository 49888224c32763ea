/*
 * Drives the registry windows for service classifications, CNAE codes and operation natures
 * through their buttons and fields, then checks messages, logged events and database rows. A test
 * typically seeds rows with SQL, opens a window by name and number, clicks buttons by name and
 * reads the outcome back with queries as well as from the window. Messages accumulate in one list,
 * so they are cleared between steps that compare the whole list, while other steps look only at
 * the last one. A refused save leaves the window in its editing state, and several tests rely on
 * that to correct a field and save again.
 */
#include "fiscal/registros/CdNaturezaOperacao.h"
#include "fiscal/registros/DaoNaturezaOperacao.h"
#include "fiscal/registros/FormCLServicos.h"
#include "fiscal/registros/cdCNAE.h"
#include "frame/forms/GrupoOpcoes.h"
#include "TesteRegistrosFiscais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace zv::teste;

namespace {

class RegistroServicos : public TesteRegistrosFiscais {
protected:
    // RETURNING hands back the key the database chose, so tests compare against the real
    // cdAtividade instead of assuming one. The description is read as UTF-8 because it carries
    // accents; the code is plain digits.
    qint64 servico(const char* ctm, const char* descricao)
    {
        return um(QStringLiteral("INSERT INTO ClServico (cdClassificacao, dsClassificacao) VALUES (:c, :d) RETURNING cdAtividade"),
                  {{"c", QString::fromLatin1(ctm)}, {"d", QString::fromUtf8(descricao)}})
            .toLongLong();
    }
    // Ordered by product code, so position 0 is product 1 and position 1 is product 2 in the
    // comparisons.
    QStringList ctmDosProdutos() { return coluna(QStringLiteral("SELECT dsMercosul FROM Produto ORDER BY cdProduto")); }
};

} // namespace

TEST_F(RegistroServicos, CtmRenomeadoLevaOsProdutosNaMesmaTransacao)
{
    const qint64 id = servico("1401", "Lubrificação");
    servico("1402", "Outra");
    produto(1, "dsMercosul", QStringLiteral("1401"));
    // 1403 belongs to no service row. This product is the control: a rename that touched more than
    // the products of the old code would show up here.
    produto(2, "dsMercosul", QStringLiteral("1403"));
    auto* t = abre<TFrmCLServicos>("miServicos", 256);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 2"));
    foto(t->janelaMdi(), QStringLiteral("miServicos-lista.png"));
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdAtividade"), id));

    // Onto another row's code: refused, nothing changes.
    clica(t, "BtnMdAlterar");
    // 1402 is the code of the second seeded row, so saving would give two services one code.
    t->EdtCTM->setText(QStringLiteral("1402"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Esse código de classificação fiscal já existe no cadastro!")});
    EXPECT_EQ(ctmDosProdutos(), (QStringList{QStringLiteral("1401"), QStringLiteral("1403")}));

    // The products' update fails: the code keeps its old value too.
    t->EdtCTM->setText(QStringLiteral("1404"));
    // From here an UPDATE on Produto fails, while the one on ClServico could still succeed.
    // Without a shared transaction the service would become 1404 with its product left on 1401.
    recusa(QStringLiteral("Produto"), QStringLiteral("UPDATE"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possivel alterar os dados. Tente novamente!")});
    // Read from the table, not from the window, whose field still holds the 1404 that was typed.
    EXPECT_EQ(um(QStringLiteral("SELECT cdClassificacao FROM ClServico WHERE cdAtividade = :i"), {{"i", id}}).toString(),
              QStringLiteral("1401"));
    // Neither failed save may log an event; an entry here would record a change that was rolled
    // back.
    EXPECT_TRUE(eventos().isEmpty());
    fecha(QStringLiteral("miServicos"));
}

// A code change is followed into the products, and that same link then blocks the deletion until
// no product uses the code.
TEST_F(RegistroServicos, CtmAlteradoEExcluidoSoSemProdutos)
{
    const qint64 id = servico("1401", "Lubrificação");
    produto(1, "dsMercosul", QStringLiteral("1401"));
    produto(2, "dsMercosul", QStringLiteral("1403"));
    auto* t = abre<TFrmCLServicos>("miServicos", 256);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdAtividade"), id));
    clica(t, "BtnMdAlterar");
    t->EdtCTM->setText(QStringLiteral("1402"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Product 1 moved from 1401 to 1402 with its service; product 2 keeps 1403.
    EXPECT_EQ(ctmDosProdutos(), (QStringList{QStringLiteral("1402"), QStringLiteral("1403")}));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de Cl Serviço|%1|7|7").arg(id)});

    mensagens().limpa();
    // Product 1 carries 1402 only because of the rename above, so the refusal also shows that the
    // check uses the new code.
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Existem produtos no cadastro com esta classificação!\nPor isso, você não poderá excluir.")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClServico")).toInt(), 1);
    // With the products gone nothing refers to 1402, and the same button now deletes the row.
    sql(QStringLiteral("DELETE FROM Produto"));
    mensagens().limpa();
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Classificação fiscal excluída com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ClServico")).toInt(), 0);
}

TEST_F(RegistroServicos, CtmNovoInteiroUnicoComCodigoDoBanco)
{
    const qint64 velho = servico("1401", "Lubrificação");
    auto* t = abre<TFrmCLServicos>("miServicos", 256);
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    // The number shown on a new record is a proposal, one above the existing row. It is not
    // reserved, as the end of this test shows.
    EXPECT_EQ(t->EdtCodigo->text(), QString::number(velho + 1));
    struct Caso {
        const char* ctm;
        const char* descricao;
        const char* mensagem;
    };
    // The cases run one after another in the same unsaved record. Codes are compared as whole
    // numbers, so 01401 collides with 1401, while 14,01 is rejected before any comparison.
    for (const Caso& c : {Caso{"", "Conserto", "Preencha o campo classificação fiscal!"},
                          Caso{"1501", "", "Preencha o campo descrição!"},
                          Caso{"14,01", "Conserto", "\"14,01\" não é um número inteiro válido!"},
                          Caso{"1401", "Conserto", "Esse código de classificação fiscal já existe no cadastro!"},
                          // The same whole number written with a leading zero.
                          Caso{"01401", "Conserto", "Esse código de classificação fiscal já existe no cadastro!"}}) {
        SCOPED_TRACE(c.ctm);
        t->EdtCTM->setText(QString::fromLatin1(c.ctm));
        t->MmoDescricao->setPlainText(QString::fromUtf8(c.descricao));
        mensagens().limpa();
        clica(t, "BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)});
        // Still in the new-record state, which lets the next case type and save without clicking
        // BtnMdNovo again.
        EXPECT_TRUE(estado(t, TFrmMdCadastro::Novo));
    }
    // Another workstation takes the proposed code: the database gives the next one.
    servico("9999", "Outra estação");
    t->EdtCTM->setText(QStringLiteral("1501"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    const qint64 novo = um(QStringLiteral("SELECT cdAtividade FROM ClServico WHERE cdClassificacao = '1501'")).toLongLong();
    // If velho is 1, the window proposed 2, the other station took 2 and this save gets 3. The
    // exact +2 also requires that the five refused saves used up no number.
    EXPECT_EQ(novo, velho + 2);
    // After saving, the window replaces its proposal with the code really stored.
    EXPECT_EQ(t->EdtCodigo->text(), QString::number(novo));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de Cl Serviço|%1|7|7").arg(novo)});
    foto(t->janelaMdi(), QStringLiteral("miServicos-dados.png"));
}

// The check box is stored in dsFlag as 0 or 1, and the typed code is the key: the database guards
// against duplicates and editing keeps the code locked.
TEST_F(RegistroServicos, CnaeGravaAMarcaEFiltraPeloCodigo)
{
    auto* t = abre<TfrmCadCNAE>("CNAE1", 822);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->janelaMdi()->windowTitle(), QStringLiteral("CNAE"));
    clica(t, "BtnMdNovo");
    digita(t->EdtCodigo, QStringLiteral("4711302"));
    digita(t->EdtDescricao, QStringLiteral("Comércio varejista"));
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // The box was never ticked, and the column gets 0 rather than null or a leftover value.
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM CNAE WHERE cdCNAE = '4711302'")).toInt(), 0);
    EXPECT_FALSE(t->ChkNfse->isChecked());

    // The same code again: the database refuses it, with the registry's message.
    clica(t, "BtnMdNovo");
    digita(t->EdtCodigo, QStringLiteral("4711302"));
    digita(t->EdtDescricao, QStringLiteral("Repetido"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Não foi possível salvar os dados.  Verifique se este código de atividade já existe!")});

    sql(QStringLiteral("INSERT INTO CNAE (cdCNAE, dsCNAE, dsFlag) VALUES ('9602501', 'Cabeleireiros', 1)"));
    // Option 1 searches by code here: 47 is the start of 4711302 and does not occur in 9602501.
    filtra(t, 1, QStringLiteral("47"));
    EXPECT_EQ(textos(t->ADOQryConsulta, 0), QStringList{QStringLiteral("4711302")});
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados--> 1"));
    // The filter must be emptied first, otherwise 9602501 is not in the list and cannot be
    // located.
    filtra(t, 0, QString());
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("cdCNAE"), QStringLiteral("9602501")));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    EXPECT_TRUE(t->ChkNfse->isChecked());
    clica(t, "BtnMdAlterar");
    // The code identifies the row, so it can be typed on a new record but not changed afterwards.
    EXPECT_TRUE(t->EdtCodigo->isReadOnly());
    t->ChkNfse->setChecked(false);
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM CNAE WHERE cdCNAE = '9602501'")).toInt(), 0);
    foto(t->janelaMdi(), QStringLiteral("CNAE1-dados.png"));
    // Deletes the record just edited, 9602501; the last event below confirms which one.
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código de atividade excluído com sucesso!"));
    // Three entries for three successful operations; the refused duplicate of 4711302 leaves none.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Inclusão de Código de atividade(CNAE)|4711302|7|7"),
                                      QStringLiteral("Alteração de Código de atividade(CNAE)|9602501|7|7"),
                                      QStringLiteral("Exclusão de Código de atividade|9602501|7|7")}));
}

TEST_F(RegistroServicos, NaturezaExigeTipoEDescricaoEMostraOCodigoDoBanco)
{
    // Codes 1 and 2 were given and deleted: the database goes on from 3.
    for (int i = 0; i < 2; ++i)
        sql(QStringLiteral("INSERT INTO TB_NaturezaOperacao (dsNatOperacao, itTipo) VALUES ('X', 0)"));
    sql(QStringLiteral("DELETE FROM TB_NaturezaOperacao"));
    auto* t = abre<TFrmCdNaturezaOperacao>("MiNatOperacao", 838);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Natureza da Operação"));
    clica(t, "BtnMdNovo");
    // The table is empty, so the window proposes 1 although the database will go on from 3. This
    // gap is what the later checks on codigo depend on.
    EXPECT_EQ(t->EdtCd->text(), QStringLiteral("1"));
    EXPECT_TRUE(t->EdtCd->isReadOnly());
    // Without a type, then without a description: refused, focus on what is missing.
    digita(t->EdtDsNatureza, QStringLiteral("Venda de mercadoria"));
    clica(t, "BtnMdSalvar");
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Novo));
    escolhe(t->RgTipo, 0);
    // Two spaces count as an empty description. The type is chosen by now, so the description is
    // the one missing field and must receive the focus.
    t->EdtDsNatureza->setText(QStringLiteral("  "));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Você não preencheu os campos obrigatórios!")));
    EXPECT_EQ(QApplication::focusWidget(), t->EdtDsNatureza);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TB_NaturezaOperacao")).toInt(), 0);

    t->EdtDsNatureza->setText(QStringLiteral("Venda de mercadoria"));
    mensagens().limpa();
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    const int codigo = um(QStringLiteral("SELECT id_NatOperacao FROM TB_NaturezaOperacao")).toInt();
    // Above 1 means the stored code came from the database and not from the proposal; list and
    // field must both show it.
    EXPECT_GT(codigo, 1);
    EXPECT_EQ(textos(t->ADOQryConsulta, 0), QStringList{QString::number(codigo)});
    EXPECT_EQ(t->EdtCd->text(), QString::number(codigo));
    // The position of the chosen option is stored as the type: 0 here, 1 after the edit below.
    EXPECT_EQ(TNegNaturezaOperacao::GetNaturezaOperacao(codigo).itTipo(), 0);
    EXPECT_TRUE(eventos().isEmpty());
    foto(t->janelaMdi(), QStringLiteral("MiNatOperacao-dados.png"));

    clica(t, "BtnMdAlterar");
    escolhe(t->RgTipo, 1);
    clica(t, "BtnMdSalvar");
    EXPECT_EQ(TNegNaturezaOperacao::GetNaturezaOperacao(codigo).itTipo(), 1);
    // An unknown code yields an object with id 0, not an exception.
    EXPECT_EQ(TNegNaturezaOperacao::GetNaturezaOperacao(codigo + 100).idNatOperacao(), 0);
}

TEST_F(RegistroServicos, NaturezasFiltradasPorCodigoTipoEDescricao)
{
    // Inserted out of alphabetical order, so the first listing proves the sort by description.
    sql(QStringLiteral("INSERT INTO TB_NaturezaOperacao (dsNatOperacao, itTipo) VALUES ('Venda', 0), ('Devolução', 1), ('Compra', 1)"));
    auto* t = abre<TFrmCdNaturezaOperacao>("MiNatOperacao", 838);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(textos(t->ADOQryConsulta, 1), (QStringList{QStringLiteral("Compra"), QStringLiteral("Devolução"), QStringLiteral("Venda")}));
    // Filter positions are one above the stored type: 0 lists every type, 2 lists type 1, which
    // leaves Venda out.
    escolhe(t->RgTipoFiltro, 2);
    EXPECT_EQ(textos(t->ADOQryConsulta, 1), (QStringList{QStringLiteral("Compra"), QStringLiteral("Devolução")}));
    foto(t->janelaMdi(), QStringLiteral("MiNatOperacao-lista.png"));
    escolhe(t->RgTipoFiltro, 0);
    // Lower-case dev finds Devolução, so the search ignores case. In this window option 1 is the
    // description and option 0 the code.
    filtra(t, 1, QStringLiteral("dev"));
    EXPECT_EQ(textos(t->ADOQryConsulta, 1), QStringList{QStringLiteral("Devolução")});
    // A code filter that is not a number lists nothing.
    filtra(t, 0, QStringLiteral("abc"));
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    const int venda = um(QStringLiteral("SELECT id_NatOperacao FROM TB_NaturezaOperacao WHERE dsNatOperacao = 'Venda'")).toInt();
    filtra(t, 0, QString::number(venda));
    EXPECT_EQ(textos(t->ADOQryConsulta, 1), QStringList{QStringLiteral("Venda")});
    // These lookups ignore the window's filter, which shows one row now: type 1 has two natures,
    // and -1 returns all three.
    EXPECT_EQ(TNegNaturezaOperacao::GetNaturezasOperacao(1).size(), 2);
    EXPECT_EQ(TNegNaturezaOperacao::GetNaturezasOperacao(-1).size(), 3);

    // Venda is the only row listed, so it is the one deleted and two remain.
    clica(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Natureza de operação excluída com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TB_NaturezaOperacao")).toInt(), 2);
}

// Coming back to a window refreshes it only while browsing; during data entry a refresh would
// throw away what was typed.
TEST_F(RegistroServicos, VoltarAJanelaGuardaONovoRegistroEmDigitacao)
{
    auto* t = abre<TFrmCdNaturezaOperacao>("MiNatOperacao", 838);
    ASSERT_NE(t, nullptr);
    clica(t, "BtnMdNovo");
    digita(t->EdtDsNatureza, QStringLiteral("Remessa"));
    auto* outra = abre<TfrmCadCNAE>("CNAE1", 822);
    ASSERT_NE(outra, nullptr);
    p->mdi()->setActiveSubWindow(t->janelaMdi());
    // Pending events are processed before checking, so any activation work left in the queue has
    // run.
    processa();
    EXPECT_TRUE(estado(t, TFrmMdCadastro::Novo));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtDsNatureza->text(), QStringLiteral("Remessa"));

    // Browsing, the window comes back on the list of every nature.
    clica(t, "BtnMdCancelar");
    // A leftover search text, to show that reactivation puts back %, the SQL pattern that matches
    // everything.
    t->edtConsulta->setText(QStringLiteral("x"));
    p->mdi()->setActiveSubWindow(outra->janelaMdi());
    p->mdi()->setActiveSubWindow(t->janelaMdi());
    processa();
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
}
