// A seller's goal changed on one station while another station changes or deletes it: the save
// writes the value its user changed and keeps the period the other station set; the same field
// changed elsewhere, or the goal deleted, refuses the save with nothing written.
#include "TesteMetas.h"
#include "Tela.h"
#include "payables/metas/Metas.h"
#include "platform/db/CopiaRegistro.h"

#include <QLineEdit>
#include <QSqlQueryModel>
#include <functional>

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class MetasConcorrentes : public TesteMetas {
protected:
    void outra(const QString& comando) { zv::db::executa(outraEstacao(), comando); }
    // The goal as stored: value, first and last day, months; "(nenhuma)" when it is gone.
    QString guardada(int cdMeta)
    {
        zv::db::Consulta q(db(), u("SELECT vlValor, dtInsercaoMeta, dtFinalizacaoMeta, vlTotPeriodo FROM Meta WHERE cdMeta = :c"));
        q.executa({{"c", cdMeta}});
        if (!q.proxima())
            return u("(nenhuma)");
        return u("%1 %2 %3 %4")
            .arg(zv::Currency::deVariant(q.valor(0)).formata(2))
            .arg(zv::db::momentoDe(q.valor(1)).date().toString(u("dd/MM/yyyy")))
            .arg(zv::db::momentoDe(q.valor(2)).date().toString(u("dd/MM/yyyy")))
            .arg(q.valor(3).toInt());
    }
};

// ANA's goal of group 1 from 01/05/2024 for 3 months at 800,00; the user types 900 as its value
// and the other station's step comes between the goal shown and the click on Salvar.
TEST_F(MetasConcorrentes, OutraEstacaoEntreACargaEOSalvar)
{
    struct Caso {
        const char* nome;
        std::function<void(int)> outraEstacao;
        QString mensagem;
        QString guardada;
    };
    const auto registro = [](int cd) { return u("a meta %1").arg(cd); };
    const Caso casos[] = {
        {"o mesmo campo", [&](int cd) { outra(u("UPDATE Meta SET vlValor = 850 WHERE cdMeta = %1").arg(cd)); }, u("alterada"),
         u("850,00 01/05/2024 31/07/2024 3")},
        {"o período", [&](int cd) {
             outra(u("UPDATE Meta SET dtInsercaoMeta = '2024-06-01', dtFinalizacaoMeta = '2024-11-30', vlTotPeriodo = 6 "
                     "WHERE cdMeta = %1").arg(cd));
         },
         u("Alteração Ok!"), u("900,00 01/06/2024 30/11/2024 6")},
        {"meta excluída", [&](int cd) { outra(u("DELETE FROM Meta WHERE cdMeta = %1").arg(cd)); }, u("excluída"), u("(nenhuma)")},
        {"nada", [](int) {}, u("Alteração Ok!"), u("900,00 01/05/2024 31/07/2024 3")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sql(u("DELETE FROM Meta"));
        mensagens().limpa();
        const int cd = meta(10, TipoMeta::Grupo, 1, QDate(2024, 5, 1), 3, u("800"), u("120"));
        auto* t = abreItem<TFrmMetas>("miMetas", 50, u("VNAEI"));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
        t->DBGrid1DblClick();
        processa();
        ASSERT_EQ(t->Edit1->text(), u("800,00"));
        clica(botao(t, "BtnMdAlterar"));
        t->Edit1->setFocus();
        t->Edit1->selectAll();
        digita(t->Edit1, u("900"));
        tecla(t->Edit1, Qt::Key_Tab);
        k.outraEstacao(cd);
        clica(botao(t, "BtnMdSalvar"));
        const QString esperada = k.mensagem == u("alterada")   ? zv::db::mensagemCopiaAlterada(registro(cd))
                                 : k.mensagem == u("excluída") ? zv::db::mensagemCopiaExcluida(registro(cd))
                                                               : k.mensagem;
        EXPECT_EQ(mensagens().ultimo(), esperada) << mensagens().textos().join('|').toStdString();
        EXPECT_EQ(guardada(cd), k.guardada);
        EXPECT_NE(t->Status, TFrmMdCadastro::Alterar);
        fecha(u("miMetas"));
    }
}

// A goal another station deleted is not answered "excluída com sucesso" a second time.
TEST_F(MetasConcorrentes, ExcluirMetaJaExcluida)
{
    const int cd = meta(10, TipoMeta::Grupo, 1, QDate(2024, 5, 1), 3, u("800"));
    auto* t = abreItem<TFrmMetas>("miMetas", 50, u("VNAEI"));
    ASSERT_NE(t, nullptr);
    t->DBGrid1DblClick();
    processa();
    outra(u("DELETE FROM Meta"));
    mensagens().responde({true});
    clica(botao(t, "BtnMdExcluir"));
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(u("a meta %1").arg(cd)));
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
}

} // namespace
