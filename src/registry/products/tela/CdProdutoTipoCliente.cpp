// The customer types a product is meant for and the branches that carry it.
//
// Customer types are links of their own (Produto_TipoCli), written as soon as they are chosen,
// independently of the product's save. Branches are only chosen here: the list stays on the
// screen (filiaisProduto) until the product's save writes it to iteFilialProduto.
#include "products/tela/CdProduto.h"
#include "products/tela/FilialPropria.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void TFrmCdProduto::ligaSinaisTipoCliente()
{
    connect(SpdBProdutoTipCli, &QPushButton::clicked, this, zv::guardado(this, [this] { SpdBProdutoTipCliClick(); }));
    connect(spdbtnSyncProdutoFilial, &QPushButton::clicked, this,
            zv::guardado(this, [this] { spdbtnSyncProdutoFilialClick(); }));
}

void TFrmCdProduto::MontarProdutosTipoCliente()
{
    QList<int> codigos;
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdTipoCli FROM Produto_TipoCli WHERE cdProduto = :CDPRODUTO "
                                            "ORDER BY cdTipoCli"));
    q.executa({{"CDPRODUTO", EdtCodProd->text().trimmed().toInt()}});
    while (q.proxima())
        codigos << q.valor(0).toInt();
    QList<TDOMTipoCliente> tipos;
    for (int codigo : codigos)
        tipos.append(TNEGTipoCliente::getTipoCliente(codigo));
    tiposClienteProduto = tipos;
}

void TFrmCdProduto::SpdBProdutoTipCliClick()
{
    // The links change the product at once: its change right comes before anything is chosen.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) == QLatin1String("N"))
        return;
    tiposClienteProduto = TBuscaObjeto::GetTipoClienteSelecionados(tiposClienteProduto);
    SpdBProdutoTipCli->setFlat(false);

    const QSqlDatabase conexao = db();
    try {
        bool numero = false;
        const int codigo = EdtCodProd->text().trimmed().toInt(&numero);
        if (!numero || codigo <= 0)
            throw zv::Erro(QStringLiteral("O produto não tem código."));
        zv::db::Transacao t(conexao);
        // A product not saved yet (a new one shows a proposed code) has nothing to link.
        if (!zv::db::escalar(conexao, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :CDPRODUTO"),
                             {{"CDPRODUTO", codigo}})
                 .isValid())
            throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado.").arg(codigo));
        zv::db::executa(conexao, QStringLiteral("DELETE FROM Produto_TipoCli WHERE cdProduto = :CDPRODUTO"),
                        {{"CDPRODUTO", codigo}});
        if (tiposClienteProduto) {
            zv::db::Consulta insere(conexao, QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) "
                                                            "VALUES (:CDPRODUTO, :CDTIPOCLI)"));
            for (const TDOMTipoCliente& tipo : *tiposClienteProduto)
                insere.executa({{"CDPRODUTO", codigo}, {"CDTIPOCLI", tipo.codigo()}});
        }
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdProduto.SpdBProdutoTipCliClick"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Erro ao incluir a lista de Produto por Tipo de Cliente!\r") + zv::mensagemDe(e));
        // Nothing was written: the kept list shows the stored links again.
        MontarProdutosTipoCliente();
    }
}

void TFrmCdProduto::spdbtnSyncProdutoFilialClick()
{
    // The kept branches, marked in the dialog; leaving it without confirming gives them back.
    std::optional<QList<TPessoa>> marcadas;
    if (filiaisProduto) {
        QList<TPessoa> lista;
        for (int codigo : *filiaisProduto) {
            TPessoa filial = TNEGPEssoa::getPessoa(codigo);
            filial.setcodigo(codigo); // a code no person has any more stays as it was kept
            lista.append(filial);
        }
        marcadas = lista;
    }
    const std::optional<QList<TPessoa>> escolhidas = TBuscaObjeto::GetFilialSelecionadas(QStringLiteral("C"), marcadas);
    spdbtnSyncProdutoFilial->setFlat(false);
    if (!escolhidas) {
        filiaisProduto.reset();
        return;
    }
    QList<int> codigos;
    bool lojaEscolhida = false;
    for (const TPessoa& filial : *escolhidas) {
        codigos << filial.codigo();
        lojaEscolhida = lojaEscolhida || zv::cadprodutos::ehFilialPropria(filial, EstadoLogin().dsCGC);
    }
    filiaisProduto = codigos;
    // The product is active in this store exactly when this store is among the chosen branches.
    CkbAtivosD->setChecked(lojaEscolhida);
}
