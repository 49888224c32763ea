/*
 * Keeps the fixed table of permission pages and rows and serves it as lists and as a lookup by
 * tag. The table is written compactly in fonte(); on first use catalogo() converts it, with
 * colunas() parsing the column letters, into paginas, itens and an index from tag to position. The
 * public functions read that one converted copy, which does not change afterwards, so the
 * references and pointers they hand out stay valid while the program runs. colunaDaLetra() stands
 * apart and maps a column letter to its database column name.
 */
#include "frame/session/CatalogoPermissoes.h"

#include <QHash>
#include <vector>

namespace CatalogoPermissoes {
namespace {

// Offered columns written compactly: letters separated by blanks, each optionally marked
// "(T)" (only "Acesso Total"), "(=)" (follows the screen box) or "(-T)" (outside "Acesso Total").
QVector<Coluna> colunas(const char* texto)
{
    // "A E(-T)" gives two columns: A with the default mark and E with ForaTotal. An empty text
    // gives an empty list, which is how a row without column boxes is written.
    QVector<Coluna> r;
    for (const QString& parte : QString::fromLatin1(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Coluna c;
        // SkipEmptyParts leaves no empty piece, so there is a first character to take even after
        // doubled blanks.
        c.letra = parte.at(0);
        // The order of these tests does not matter, since "E(-T)" does not end in "(T)". A suffix
        // that matches none of them is dropped without notice and the column keeps its default
        // mark, so a typing slip in the table shows only in the behaviour.
        if (parte.endsWith(QLatin1String("(T)")))
            c.marcacao = Marcacao::SoAcessoTotal;
        else if (parte.endsWith(QLatin1String("(=)")))
            c.marcacao = Marcacao::SegueTela;
        else if (parte.endsWith(QLatin1String("(-T)")))
            c.marcacao = Marcacao::ForaTotal;
        r.append(c);
    }
    return r;
}

// Bit values, so that one row can carry both marks; a further mark must take the next free bit, 4.
// These apply to the whole row, unlike the marks in the column text, which apply to a single
// letter.
enum Marca { Nada = 0, Oculto = 1, ForaDoTotal = 2 };

// One row of the table, filled by position. The last three fields have defaults so that most rows
// can stop after the column text; a row that needs a later field must write out the ones before
// it, as in "Nada, 19" for a row with parent 19. Reordering the fields would silently shift the
// meaning of the integer values.
struct Linha {
    int tag;
    const char* legenda;
    const char* colunas;
    int marcas = Nada;
    // Tag of the parent row, 0 for none. In this table a child follows its parent on the same
    // page.
    int pai = 0;
    // Heading the row is grouped under; only the delivery page uses it, and the empty text
    // elsewhere means no group.
    const char* grupo = "";
};

// The order of the pages and of the rows within them is kept in paginas() and itens().
struct PaginaFonte {
    const char* componente;
    const char* legenda;
    std::vector<Linha> linhas;
};

// The commonest set of columns. It leaves out B, so rows that offer B spell out their letters.
const char* const NAEI = "N A E I";

// Built on the first call rather than at program start, and only read by catalogo(). A row added
// here needs no other registration: its position, page number and index entry are all derived.
const std::vector<PaginaFonte>& fonte()
{
    static const std::vector<PaginaFonte> f = {
        {"TBSCad", "Cadastro", {
            {11, "Clientes", NAEI}, {12, "Fornecedores", NAEI}, {13, "Funcionários", NAEI}, {14, "Filiais", NAEI},
            {110, "Transportadoras", NAEI}, {15, "Bancos", NAEI}, {16, "Contas", NAEI}, {17, "Cheques", NAEI},
            {18, "Cartões de Crédito", NAEI}, {19, "Produtos", NAEI},
            {862, "Inserir / Excluir imagens", "", Nada, 19}, {121, "Visualizar Custo dos Produtos", "", Nada, 19},
            {120, "Preço dos Concorrentes", NAEI}, {255, "Profissionais", NAEI},
        }},
        {"TbSPar", "Parâmetros", {
            {101, "Grupos", NAEI}, {107, "Sub Grupos dos Produtos", NAEI}, {108, "Alíquotas tributárias ", NAEI},
            {109, "Situação Tributária", NAEI}, {112, "Classificação Fiscal", NAEI}, {113, "CFOP(Notas fiscais)", NAEI},
            {102, "Cargos dos Funcion.", NAEI}, {103, "Estados", NAEI}, {114, "Grupo do centro de custo", NAEI},
            {104, "Centros de Custo", NAEI}, {106, "Tipo de cliente", NAEI}, {105, "Tipo de cobrança", NAEI},
            {116, "Regiões ou Rota", NAEI}, {117, "Comissão", NAEI}, {118, "Cidades", "N A E"},
            {119, "Concorrentes", "N A E I B(T)"}, {256, "Class. Fiscal dos Serviços", "N A E I B(T)"},
            {257, "Unidades dos Produtos", "N A E I B"}, {822, "Cadastro de CNAE", NAEI},
            {838, "Natureza de Operação", NAEI},
        }},
        {"TBSMov", "Movimentações", {
            {21, "Entrada de produtos", "A E(-T)"}, {22, "Saídas de produtos", "A"},
            {82, "Fabricação de produtos", "A E I"}, {258, "Controle de vasilhames", "N A E I B"},
            {80, "Cotação de preços", ""}, {81, "Pedido de compra produtos", ""}, {23, "Cancelamento", ""},
            {83, "Reformulação de Pedido", NAEI}, {84, "Reformulação de Financeiro", ""},
            {25, "Contas a Pagar", "N A E I B"}, {853, "Somente contas a pagar", "", ForaDoTotal, 25},
            {26, "Contas a Receber", "N A E I B"}, {254, "Despesas e Receitas", ""},
            {27, "Controle Bancário", NAEI}, {28, "Telemarkting", NAEI}, {32, "Caixa", "A I"},
            {833, "Saldos do Cofre", "I", Nada, 32}, {834, "Suprimentos ou Sangrias", "N I", Nada, 32},
            {835, "Lançamentos no Cofre", "N I", Nada, 32}, {836, "Fechamento diário", "", Nada, 32},
            {253, "Crédito de Cliente", "N A E"}, {251, "Entrega de Produtos", "A E I"},
            {252, "Carregar Caminhão", ""}, {813, "Remarcação de Preços", ""}, {823, "Chamados Técnicos", NAEI},
            {20, "Conferência de Produtos", "N(T) A(T) E(T) I(T)", Oculto}, {623, "Confronto com xml", "", Oculto},
            {624, "Fechar conferência", "", Oculto}, {625, "Imprimir Romaneio", "", Oculto},
            {626, "No relatório exibir quantidade da Nota Fiscal", "", Oculto},
        }},
        {"TBSCon", "Consultas", {
            {250, "Projeção Financeira", ""}, {33, "Comparativo Financeiro", ""}, {35, "Projeção de Vendas", ""},
            {517, "Análise de (VxD) ou (CxG)", ""}, {36, "Comparativo Entradas e Saida", ""},
            {518, "Análise de Compra e Venda", ""}, {519, "Consulta Fluxo de Caixa", ""},
            {521, "Análise de Pgto p cento custo", ""}, {34, "Consulta de Crédito", ""},
            {522, "Consulta crédito vendedor", ""}, {37, "Pré-Vendas e Orçamentos", "A E I"},
            {38, "Consulta Pedido de Compra", ""}, {39, "Reformulação Financeiro", ""},
            {40, "Consulta Notas Fiscais", ""}, {520, "Consulta Requisição", ""},
            {530, "Pagamentos X Recebimentos", ""}, {516, "Vendas Perdidas", ""}, {515, "Log de Eventos", ""},
            {24, "Consulta de Inventario", ""}, {824, "Análise de vendas de produtos", ""},
        }},
        {"TBSRel", "Relatórios", {
            {41, "Entradas", ""}, {42, "Saídas", ""}, {43, "Estoque por período", ""},
            {44, "Extrato Cliente Fornec", ""}, {46, "Comissões", ""}, {47, "Orçamento", ""}, {48, "Bancários", ""},
            {49, "Correspondências", ""}, {410, "Estatística Financeira", ""}, {411, "Etiquetas", ""},
            {412, "Impressão de Recibo", ""}, {413, "Reimpressão", ""}, {414, "Fiscais", ""},
            {416, "Resumo do Fech do Caixa", ""}, {417, "Preços Alterados", ""},
            {418, "Comp. de Preços c/ a Conc.", ""}, {419, "Recebimentos e Pagamentos", "I(T)"},
            {825, "Extrato de produto", ""}, {826, "Relação dos produtos ou cont. de estoque", ""},
            {827, "Impressão de Cheques ", ""}, {828, "Resumo de vendas no cartão", ""},
            {829, "Carta de Cobrança", ""}, {837, "Cobrança", ""}, {849, "Boletos pré-impressos", ""},
            {850, "Lote e validade dos produtos", ""},
        }},
        {"TbSUti", "Utilitários", {
            {51, "Senhas", ""}, {52, "Configurações do sistema", ""},
            {62, "Executar script SQL no banco de dados", "", Nada, 52}, {470, "Manutenção dos cadastros", ""},
            {863, "Tabela de Preços", NAEI}, {53, "Aumento de preços", ""}, {54, "Promoções", ""},
            {57, "Calcula estoque minimo...", ""}, {58, "Cadastro de similares", ""}, {55, "Atualiza Filiais", ""},
            {56, "Backup", ""}, {50, "Meta dos Vendedores", NAEI}, {59, "Envio de Backup", ""},
            {60, "Carta de Correção", ""}, {61, "Gerar XML de Distribuição", ""},
            {830, "Importar vendas externas", ""},
            {872, "Atualização do cadastro de produto", ""},
        }},
        {"TbsAjuste", "Permissões", {
            {611, "Ajuste de Estoque", "N"}, {613, "Desconto até o limite", ""},
            {615, "Desconto acima do limite", ""}, {614, "Liberação de venda", ""},
            {620, "Garantia / Devolução", "A"}, {622, "Alterar preço do produto no momento da venda", ""},
            {631, "Vender com preço abaixo do custo final", ""}, {632, "Liberar catraca (comanda)", ""},
        }},
        {"TbsOS", "O. Serviço", {
            {511, "Ordem de Serviço", "N A I B"}, {512, "Cancelamento Peças/Serviços", ""},
            {841, "Equipamentos", NAEI}, {857, "Liberar alteração de responsável", ""}, {864, "Relatórios", ""},
            {865, "Ocultar os dados dos clientes", ""},
        }},
        {"TbsCupom", "NFC-e / NF-e", {
            {513, "Reimpressão de NFC-e/NF-e", ""}, {832, "Fechamento parcial do caixa no Tessaro", ""},
            {852, "Permitir forma de pagamento transferência bancária", ""},
            {617, "Alterar o valor unitário dos produtos da NFCe", "N(=) A(=) E(=) I(=) B(=)"},
            {612, "Cancelar um ou todos os item na tela", ""},
            {616, "Cancelar nota fiscal emitida", "N(=) A(=) E(=) I(=) B(=)"},
            {627, "Permitir emissão de NF-e de Venda sem gerar financeiro", ""},
            {628, "Permitir definir NFC-e como off-line", ""},
            {629, "Permitir alterar a forma de pagamento vinda da pré-venda no Tessaro", ""},
            {514, "Permitir emitir nota fiscal sem baixar o estoque.", ""},
            {111, "Inutilizar NF-e/NFC-e", "N(T) A(T) E(T) I(T)"}, {550, "Manifestar Ciência NF-e", ""},
        }},
        {"TbsGerenciais", "Rel Gerenciais", {
            {610, "Dinâmica do estoque", ""}, {710, "Curva ABC", ""}, {701, "Resumo por vendedor", ""},
            {630, "Lucratividade", ""}, {860, "Relatório de Custo das Vendas", ""}, {660, "Como estou vendendo", ""},
            {702, "Rotatividade Mens. Vendas ", ""}, {703, "Vendas perdidas", ""},
            {670, "Clientes que não compraram", ""}, {415, "Rotatividade Mens. Compras", ""},
            {680, "Itens não vendidos", ""}, {690, "Análise p compras / Relat. Compras", ""},
            {640, "Comparativo do estoque", ""}, {650, "Resumo de ICMS", ""},
            {840, "Posição de Estoque do Dia", ""}, {700, "Giro do Estoque (Mínimo x Máximo)", ""},
            {858, "Resumo diário das vendas", ""}, {859, "Produtos mais vendidos", ""},
        }},
        {"TbVornFiscal", "Vorn Fiscal", {
            {720, "Lançamentos das Reduções Z", "N A I"}, {721, "Gerar Arquivos dos ECF", ""},
            {722, "Gerar Sped Fiscal e Pis Cofins", ""}, {723, "Consulta Log de Entradas", ""},
            {724, "Validar Cadastros", "I"}, {725, "Imprimir Relatórios", "I(=)"},
        }},
        {"TBsDelivery", "Vorn Delivery", {
            {800, "Tipos de Embalagens", NAEI, Nada, 0, "Cadastros / Parâmetros"},
            {801, "Bairros", NAEI, Nada, 0, "Cadastros / Parâmetros"},
            {811, "Mesas", NAEI, Nada, 0, "Cadastros / Parâmetros"},
            {802, "Pedidos", "A", Nada, 0, "Movimentação"}, {812, "Pedido Rápido", "", Nada, 0, "Movimentação"},
            {803, "Entregas dos Pedidos", "", Nada, 0, "Movimentação"},
            {807, "Cancelamento", "", Nada, 0, "Movimentação"},
            {851, "Alterar Taxa de Entrega no Delivery", "", Nada, 0, "Movimentação"},
            {855, "Imprimir parcial das mesas", "", Nada, 0, "Movimentação"},
            {861, "Cancelar um ou todos os item na tela", "", Nada, 0, "Movimentação"},
            {808, "Clientes que mais comparam", "", Nada, 0, "Gráficos"},
            {809, "Produtos mais vendidos", "", Nada, 0, "Gráficos"},
            {804, "Pedidos", "", Nada, 0, "Relatórios"}, {805, "Entregas dos Pedidos", "", Nada, 0, "Relatórios"},
            {806, "Reimpressão de Pedido", "", Nada, 0, "Relatórios"},
            {810, "Comissão dos Motoboys", "", Nada, 0, "Relatórios"},
        }},
        {"TBSPrevenda", "Pré-venda", {
            {820, "Pré-venda", "N A"}, {821, "Alterar Cliente", ""}, {831, "Transformar orçamento em pré-venda", "A(=)"},
            {854, "Consultar todas as pré-vendas", ""}, {856, "Consultar lucratividade", ""},
        }},
        {"TabSheet1", "Fidelidade", {
            {842, "Fator", NAEI}, {843, "Prêmios", NAEI}, {844, "Fidelizar clientes", "N A E"},
            {845, "Consultar pontuação", ""}, {846, "Zerar pontuação", ""},
            {847, "Relatório de prêmios entregues", ""}, {848, "Relatório de clientes fidelizados", ""},
        }},
    };
    return f;
}

// The converted table. porTag holds positions in itens rather than pointers, so it stays right
// while itens grows and moves its contents during the build.
struct Catalogo {
    QVector<Pagina> paginas;
    QVector<Item> itens;
    QHash<int, int> porTag;
};

const Catalogo& catalogo()
{
    // The lambda runs once, on the first call from any public function that needs the catalogue;
    // later calls only return the finished object.
    static const Catalogo c = [] {
        Catalogo r;
        for (const PaginaFonte& p : fonte()) {
            // The page goes in before its rows, which take their page number from the size of this
            // list. Component names are plain ASCII, whereas the captions carry accents and must
            // be read as UTF-8, or each accented letter would come out as two characters.
            r.paginas.append({QString::fromLatin1(p.componente), QString::fromUtf8(p.legenda)});
            for (const Linha& l : p.linhas) {
                Item i;
                i.tag = l.tag;
                // Zero-based: the rows of the first page get 0, those of the second 1.
                i.pagina = int(r.paginas.size()) - 1;
                i.legenda = QString::fromUtf8(l.legenda);
                i.colunas = colunas(l.colunas);
                // A hidden row is still listed and still found by its tag; whoever shows the items
                // has to look at this flag.
                i.oculto = (l.marcas & Oculto) != 0;
                // Concerns the row as a whole: 853 is out of full access, while 21 stays in it
                // although its E column is marked (-T).
                i.emAcessoTotal = (l.marcas & ForaDoTotal) == 0;
                i.pai = l.pai;
                i.grupo = QString::fromUtf8(l.grupo);
                // Must come before the append, while the size is still the position the item is
                // about to take. The first page has 14 rows, so tag 11 maps to 0, 862 to 10, and
                // 101, the first row of the second page, to 14. Were a tag repeated, both items
                // would stay in the list but the lookup would find the later one.
                r.porTag.insert(i.tag, int(r.itens.size()));
                r.itens.append(i);
            }
        }
        return r;
    }();
    return c;
}

} // namespace

// Tells whether the item has a box for this letter, whatever its mark: tag 21, written "A E(-T)",
// offers A and E but not N. The comparison is case-sensitive, and an item without columns offers
// nothing.
bool Item::oferece(QChar letra) const
{
    // Here the name means the item's own list, which hides the parsing function of the same name.
    for (const Coluna& c : colunas)
        if (c.letra == letra)
            return true;
    return false;
}

const QVector<Pagina>& paginas() { return catalogo().paginas; }
const QVector<Item>& itens() { return catalogo().itens; }

// Returns null for a tag that is not in the table, 0 included, so check the result before using
// it. The pointer refers to the shared catalogue: do not delete it.
const Item* item(int tag)
{
    const auto it = catalogo().porTag.constFind(tag);
    return it == catalogo().porTag.constEnd() ? nullptr : &catalogo().itens.at(*it);
}

// Gives the column name for one of the five letters used in the table. Any other character, a
// lower-case letter included, gives an empty string, so a new letter in the table needs a case
// here as well.
QString colunaDaLetra(QChar letra)
{
    switch (letra.unicode()) {
    case 'N': return QStringLiteral("dsIncluir");
    case 'A': return QStringLiteral("dsAlterar");
    case 'E': return QStringLiteral("dsExcluir");
    case 'I': return QStringLiteral("dsImprimir");
    case 'B': return QStringLiteral("dsBaixa");
    default: return {};
    }
}

} // namespace CatalogoPermissoes
