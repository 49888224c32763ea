#include "makerlink/RegistroMakerlink.h"

#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "frame/shell/RegistroTelas.h"
#include "makerlink/atualizacao/Atualizacao.h"
#include "makerlink/chamados/FormTicketList.h"
#include "makerlink/chamadostecnicos/CdChamados.h"
#include "makerlink/chamadostecnicos/CdChamadosBramvista.h"
#include "makerlink/ftp/VerificaAtualizacao.h"
#include "makerlink/internet/Conexao2.h"
#include "makerlink/mudancas/MudancasSistema.h"
#include "makerlink/mudancas/MudancasSistemaTodas.h"
#include "platform/core/Erro.h"

namespace zv::makerlink {

void registraTelas()
{
    TDModulo::sincronizacoes().registra([] { disparaAtualizacao(ambienteAtual()); });
    // The hourly look for update files on the maker's server.
    TFormPrincipal::verificacoesAtualizacao().registra([] { VerificaSeExisteAtualizacao(); });
    // After the login form's network-state reading: the store's own check of the internet.
    TFrmPedeSenha::CriaConexao2.registra([] {
        try {
            TConexao2::inicia();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TConexao2.Create"), zv::detalheDe(e));
        }
    });
    // The system-change messages: the unread ones after a login, a period's from the toolbar.
    TFrmPedeSenha::abreMudancasSistema.registra(
        [](TFormPrincipal& principal, const QString& cdUsuario) { abreMudancasSistema(principal, cdUsuario.toInt()); });
    registraTela(QStringLiteral("ToolButton16"), [](QWidget* pai) -> QWidget* {
        return new TFormMudancasSistemaTodas(EstadoLogin().codigoUsuario(), pai);
    });
    // "Fale Conosco": the store's help-desk tickets, by its CNPJ.
    registraTela(QStringLiteral("lblOpenTicket"),
                 [](QWidget* pai) -> QWidget* { return new TFormTicketList(pai, EstadoLogin().dsCGC); });
    // "Chamados Técnicos...": the technicians' service-call register.
    registraTela(QStringLiteral("Chamados"), [](QWidget* pai) -> QWidget* { return new TFrmCdChamados(pai); });
    // The same item at the installations listed in Quillon.ini [CHAMADOS] ComEmail: the register
    // that e-mails each saved call.
    registraTela(QStringLiteral("ChamadosBramvista"), [](QWidget* pai) -> QWidget* { return new TFrmCdChamadosBramvista(pai); });
}

} // namespace zv::makerlink
