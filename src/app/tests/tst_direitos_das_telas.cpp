// The screens a store's every user may open: a user whose rights were written by the users' form
// (here: no right at all, or only the customers' registry) opens each of them from its menu item
// without "Acesso Negado!", and the doctors' registry works under the customers' rights alone.
#include "frame/forms/MdCadastro.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Esquema.h"
#include "TestePrincipal.h"
#include "TodasAsTelas.h"

#include <QAction>

namespace {

class DireitosDasTelas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTodasAsTelas();
        zv::db::aplicaEsquema(db());
    }
};

// Every item that the menu opens for everyone, from its menu item, with nobody's rights.
TEST_F(DireitosDasTelas, TelasAbertasParaTodos)
{
    const char* itens[] = {
        "Localdeentregadosprodutos1",   // delivery places
        "MiMedico",                     // doctors and patients
        "MiConvenio",                   // agreements
        "AparelhosAtivao1",             // device sales and activations (shown where the store sells phones)
        "Consignaes1",                  // consignment follow-up
        "RelSimplificado",              // discounts given on sales
        "MiFamiliaProduto",             // product families
        "miAgendamento",                // contact scheduling (shown where the table exists)
    };
    p->show();
    for (const char* nome : itens) {
        SCOPED_TRACE(nome);
        QAction* a = item(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr);
        // What the login turns on where the store uses the screen.
        a->setVisible(true);
        a->setEnabled(true);
        mensagens().limpa();
        a->trigger();
        zv::teste::processa();
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        QWidget* t = TelaAberta(QString::fromLatin1(nome));
        EXPECT_NE(t, nullptr);
        if (t) {
            zv::teste::foto(p, QStringLiteral("direitos-%1.png").arg(QLatin1String(nome)));
            fecha(QString::fromLatin1(nome));
        }
    }
}

// The doctors and patients' registry asks the customers' rights for its actions: a user with the
// customers' include right starts a new doctor, one without it is refused, and no right of the
// screen's own is asked.
TEST_F(DireitosDasTelas, MedicosPedemODireitoDosClientes)
{
    p->show();
    for (const auto& [modos, inclui] : {std::pair{"VN", true}, std::pair{"V", false}}) {
        SCOPED_TRACE(modos);
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        permite(11, QString::fromLatin1(modos));
        item(QStringLiteral("MiMedico"))->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<TFrmMdCadastro*>(TelaAberta(QStringLiteral("MiMedico")));
        ASSERT_NE(t, nullptr);
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        zv::teste::processa();
        mensagens().limpa();
        zv::teste::clica(t->BtnMdNovo);
        EXPECT_EQ(t->Status, inclui ? TFrmMdCadastro::Novo : TFrmMdCadastro::Padrao);
        EXPECT_EQ(mensagens().contem(QStringLiteral("Acesso Negado!")), !inclui);
        if (inclui)
            zv::teste::clica(t->BtnMdCancelar);
        fecha(QStringLiteral("MiMedico"));
    }
}

} // namespace
