// The customer types a product is meant for and the branches that carry it.
//
// Customer types are links of their own (Produto_TipoCli), written as soon as they are chosen,
// independently of the product's save. Branches are only chosen here: the list stays on the
// screen (filiaisProduto) until the product's save writes it to iteFilialProduto.
#include "products/tela/CdProduto.h"
#include "products/tela/CargaProduto.h"
#include "products/tela/FilialPropria.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void TFrmCdProduto::MontarProdutosTipoCliente()
{
    QList<TDOMTipoCliente> tipos;
    for (int codigo : zv::cadprodutos::tiposClienteDoProduto(db(), EdtCodProd->text().trimmed().toInt()))
        tipos.append(TNEGTipoCliente::getTipoCliente(codigo));
    tiposClienteProduto = tipos;
}
