// The service-call register as a technician uses it, from the main menu to the stored rows: a new
// call, materials added in a change, a material removed and brought back by "Cancelar", the settle
// refused without 823 "B" and done with it.
#include "frame/forms/GrupoOpcoes.h"
#include "makerlink/chamadostecnicos/CdChamados.h"
#include "platform/db/Consulta.h"
#include "Tela.h"
#include "TestePrincipal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

class ChamadoTecTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTela(QStringLiteral("Chamados"), {});
        registraTela(QStringLiteral("Chamados"), [](QWidget* pai) -> QWidget* { return new TFrmCdChamados(pai); });
        EstadoLogin().cdUsuario = QStringLiteral("7");
        sql("INSERT INTO Cargo (cdCargo) VALUES (1)");
        sql("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'Contrato Ouro')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (10, 'Padaria Central', 'C', 'S')");
        sql("INSERT INTO Cliente (cdPessoa, cdCodigo, dsPublicoPrivado) VALUES (10, 1, 'I')");
        sql("INSERT INTO Pessoa (cdPessoa, nmPessoa, ser, dsAtivo) VALUES (20, 'Carlos Técnico', 'U', 'S')");
        sql("INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (20, 'Carlos Técnico', 1)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (501, 'Bobina térmica', 4.5)");
        sql("INSERT INTO Produto (cdProduto, nmProduto, vlPreco) VALUES (502, 'Cabo serial', 19.9)");
        p->show();
    }
    void TearDown() override
    {
        registraTela(QStringLiteral("Chamados"), {});
        TestePrincipal::TearDown();
    }
    void sql(const char* s) { zv::db::executa(db(), QString::fromUtf8(s)); }
    QVariant um(const char* s) { return zv::db::escalar(db(), QString::fromUtf8(s)); }

    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    static void material(TFrmCdChamados* t, const char* codigo, const char* qtd)
    {
        escolhe(t->CBcdProduto, QString::fromLatin1(codigo));
        t->EdtQtd->setText(QString::fromLatin1(qtd));
        escolhe(t->CBTipoSaida, QStringLiteral("Consumo"));
        clica(t->BTnIncluir);
    }
};

TEST_F(ChamadoTecTela, NovoMateriaisCancelarEBaixaDoMenuAteAsLinhas)
{
    auto* t = abreDoMenu<TFrmCdChamados>("Chamados", 823, "VNAEI", "chamados");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Chamados"));

    // A new call, from the data page.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    ASSERT_TRUE(t->BtnMdNovo->isEnabled());
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtNChamado->text(), QStringLiteral("1"));
    EXPECT_FALSE(t->CBStatus->isEnabled());
    EXPECT_FALSE(t->BTnIncluir->isEnabled());
    // The date proposed is today's, inside the list's period.
    EXPECT_EQ(t->DTData->date(), t->dtFin->date());
    t->EdtHoraMarcada->setText(QStringLiteral("14:00:00"));
    escolhe(t->CBTipo, QStringLiteral("Garantia"));
    escolhe(t->CBTecnico, QStringLiteral("Carlos Técnico"));
    escolhe(t->CBCliente, QStringLiteral("Padaria Central"));
    EXPECT_EQ(t->EdtTipoContrato->text(), QStringLiteral("Contrato Ouro"));
    t->EdtContato->setText(QStringLiteral("Sr. Joaquim"));
    t->MMcausa->setPlainText(QStringLiteral("Balança não liga"));
    foto(t, QStringLiteral("chamados-dados-novo.png"));
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Inclusão Ok!  Deseja imprimir este chamado?"))) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT dsStatus || dsTipo || hrmarcada FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("AG14:00:00"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->CBTipo->currentText(), QStringLiteral("Garantia"));

    // Without "B" the settle is refused and nothing changes.
    mensagens().limpa();
    ASSERT_TRUE(t->BtnBaixa->isEnabled());
    clica(t->BtnBaixa);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    EXPECT_NE(t->Status, TFrmMdCadastro::Baixa);

    // Two materials in a change.
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    ASSERT_TRUE(t->BTnIncluir->isEnabled());
    material(t, "501", "2");
    material(t, "502", "1,5");
    ASSERT_EQ(t->SgItemChamado->rowCount(), 2);
    EXPECT_EQ(t->SgItemChamado->item(0, 4)->text(), QStringLiteral("9,00"));
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);

    // A material removed from the grid stays stored until the save; "Cancelar" brings it back.
    clica(t->BtnMdAlterar);
    t->SgItemChamado->setCurrentCell(0, 0);
    clica(t->BTnExcluir);
    EXPECT_EQ(t->SgItemChamado->rowCount(), 1);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);
    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->SgItemChamado->rowCount(), 2);
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);

    // With "B" the settle closes the call and keeps both materials.
    permite(823, QStringLiteral("B"));
    mensagens().limpa();
    clica(t->BtnBaixa);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Baixa) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(t->CBStatus->currentText(), QStringLiteral("Fechado"));
    t->MMSolucao->setPlainText(QStringLiteral("Fonte trocada"));
    t->EdtDataChegada->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraChegada->setText(QStringLiteral("14:10:00"));
    t->EdtDataSaida->setText(QStringLiteral("01/06/2026"));
    t->EdtHoraSaida->setText(QStringLiteral("15:00:00"));
    foto(t, QStringLiteral("chamados-dados-baixa.png"));
    clica(t->BtnMdSalvar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Baixa Ok!"))) << mensagens().textos().join('|').toStdString();
    EXPECT_EQ(um("SELECT dsStatus FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("F"));
    EXPECT_EQ(um("SELECT solucao FROM Chamado WHERE cdChamado = 1").toString(), QStringLiteral("Fonte trocada"));
    EXPECT_EQ(um("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = 1").toInt(), 2);
    EXPECT_EQ(um("SELECT COUNT(*) FROM LogEventos WHERE dsLancamento = '1'").toInt(), 3);

    // The list and the print page as a person sees them.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    escolhe(t->CmbConsulta, QStringLiteral("Todos"));
    foto(t, QStringLiteral("chamados-lista.png"));
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    t->RGItems->setItemIndex(4);
    t->RGItemsClick();
    EXPECT_GE(t->CheckListBox1->count(), 2);
    foto(t, QStringLiteral("chamados-impressao.png"));
}

} // namespace
