#include "domain/RegistroDominio.h"

#include "domain/caixa/ContasRepetidas.h"
#include "domain/documentos/PassosDocumentos.h"
#include "domain/loja/AvisosLoja.h"
#include "domain/loja/FuncoesLoja.h"
#include "domain/loja/Inventario.h"
#include "domain/produtos/ListaProdutos.h"
#include "frame/data/DModulo.h"
#include "frame/shell/GanchosShell.h"
#include "domain/produtos/NEGProduto.h"

namespace zv::dominio {

void registraGanchos()
{
    static bool registrado = false;
    if (registrado)
        return;
    registrado = true;
    registraPassosBuscaProduto();
    registraPassosDocumentos();
    registraAvisosContasRepetidas();
    TDModulo::sincronizacoes().registra([] { TNEGProduto::reenviaAlteracoesNuvem(); });
    // What the frame's windows ask of the domain's tables.
    GanchosShell::inventarios().registra(
        [](const QSqlDatabase& db, const QDate& dataExecucao) { GeraInventario(db, ChaveInventario(dataExecucao)); });
    GanchosShell::historicosConsignacao().registra([](const QSqlDatabase& db, const QDate& dataEstacao) {
        GeraHistoricoConsignacao(db, ChaveConsignacao(dataEstacao));
    });
    GanchosShell::atualizacoesDoDia().registra([](const QDate& hoje) { AtualizaPromocoes(hoje); });
    GanchosShell::turnoDoOperador().registra(
        [](const QString& cdUsuario, const QDate& hoje) { return TurnoAtualOperador(cdUsuario, hoje); });
    verificacoesCartaCorrecao().registra([](const QString& stringConexao) { return VerificaProgramaInstalado(stringConexao); });
}

} // namespace zv::dominio
