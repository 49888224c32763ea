#include "makerlink/RegistroMakerlink.h"

#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/PedeSenha.h"
#include "frame/shell/Principal.h"
#include "makerlink/atualizacao/Atualizacao.h"
#include "makerlink/ftp/VerificaAtualizacao.h"
#include "makerlink/internet/Conexao2.h"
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
}

} // namespace zv::makerlink
