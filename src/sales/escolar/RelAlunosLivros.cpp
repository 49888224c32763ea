/*
 * Lays out and fills two reports: the landscape list of students in the inherited QRMdRel, and the
 * book receipt in a second form held by m_completo. The constructor builds both layouts once;
 * preparaAlunos and preparaLivros then set what varies, load the rows and tell whether there are
 * any. Fields are tied to the data by column name, so the names in the layouts must match the
 * columns of alunosComPrevendas and livrosPorAluno. The public pointers refer to parts of these
 * layouts, and those of the receipt are usable only while m_completo lives.
 */
#include "sales/escolar/RelAlunosLivros.h"

#include "frame/session/CasasDecimais.h"
#include "platform/text/Utf8.h"

#include <QDir>
#include <QFile>

using namespace zv::rel;
using namespace zv::vendas::escolar;
using zv::u8;

TFrmRelAlunosLivros::TFrmRelAlunosLivros(QWidget* parent)
    : TFrmMdRel(parent), m_completo(std::make_unique<TformMDRel3>())
{
    // Must be set before montaCompleto runs at the end of this constructor, since that method
    // builds through this pointer.
    QrMDRelCompleto = &m_completo->QuickRep1;
    setObjectName(QStringLiteral("FrmRelAlunosLivros"));
    setWindowTitle(u8("Relação de Alunos e Forros solicitados"));
    const double l = cartaPaisagem();
    QRLblTitulo->texto = u8("Relação de Alunos e Forros solicitados");
    // Leaves room for the column titles, which end at 34.5, and the rule at 35.
    QRB1->altura = 36;
    QRB1->texto(0, 23.5, 42, 4.5, u8("Período das Prevendas:")).negrito();
    // Created empty and kept by pointer, because the period is known only when preparaAlunos gets
    // the filters.
    QrlPeriodo = &QRB1->texto(42, 23.5, 80, 4.5, QString()).chamado(QStringLiteral("QrlPeriodo"));
    // The sequence as wide as its largest number; the lining, student, school and grade wrap whole.
    const struct { double x, w; const char* t; } cols[] = {{0, 16, "Seq"},    {16, 18, "Pre Venda"}, {34, 28, "Forro"},
                                                           {62, 20, "Data"},  {82, 66, "Aluno"},     {148, 50, "Escola"},
                                                           {198, 30, "Série"}, {228, 12, "Turno"},   {240, l - 240, "Status"}};
    for (const auto& c : cols)
        QRB1->texto(c.x, 30, c.w, 4.5, u8(c.t)).negrito();
    QRB1->linha(0, 35, l, 35);

    QRBandDetalhe = &QRMdRel.banda(TipoBanda::Detalhe, 4.8);
    Banda& d = *QRBandDetalhe;
    d.nome = QStringLiteral("QRBandDetalhe");
    // Runs parallel to cols: the same index gives a column's title, place and field. A new column
    // needs an entry in both, the loop's count raised and the index tests below moved.
    const char* campos[] = {"nrOrcamentoDia", "nrOrcamento", "tipoForracao", "dtEmissao", "nmPessoa",
                            "DsEscola",       "dsSerie",     "Turno",        "statusPagamento"};
    for (int i = 0; i < 9; ++i) {
        // Each field is 1 narrower than its column so neighbours do not touch, except the last,
        // which runs to the margin. The student's column starts at 82 with 66, so its field ends
        // at 147 and the school begins at 148.
        Elemento& e = d.campo(cols[i].x, 0, cols[i].w - (i == 8 ? 0 : 1), 4.5, QString::fromLatin1(campos[i]));
        // These are the lining, student, school and grade, whose texts may exceed the column.
        if (i == 2 || i == 4 || i == 5 || i == 6)
            e.comQuebra();
        if (i == 3)
            e.comMascara(QStringLiteral("dd/mm/yyyy"));
    }

    QRBandResumo = &QRMdRel.banda(TipoBanda::Resumo, 7);
    QRBandResumo->nome = QStringLiteral("QRBandResumo");
    QRBandResumo->linha(0, 0.5, l, 0.5);
    QRBandResumo->texto(0, 1.5, 22, 4.5, QStringLiteral("Listados -->")).negrito();
    QRBandResumo->total(22, 1.5, 30, 4.5, Agregado::Contagem, QStringLiteral("nrOrcamento")).chamado(QStringLiteral("QrlListados"));
    montaCompleto();
}

// Reshapes the header band of the base form in m_completo and adds the detail and summary bands to
// its report. It runs once, from the constructor, before any data is there.
void TFrmRelAlunosLivros::montaCompleto()
{
    Relatorio& r = *QrMDRelCompleto;
    const double l = r.larguraUtil();
    TformMDRel3& f = *m_completo;
    QrlNomeEmpresa = f.qrNmEmpresa;
    QrlNomeEmpresa->chamado(QStringLiteral("QrlNomeEmpresa"));
    // Runs at print time: the text still goes through the base form's own qrCNPJPrint, and the
    // label is put in front of the result.
    f.qrCNPJ->aoImprimir = [](QString& t, const Registro&) { t = QStringLiteral("CNPJ: ") + TformMDRel3::qrCNPJPrint(t); };
    f.QRLabel8->texto = u8("Relação de livros do aluno");
    f.QRLabel8->visivel = true;
    // The company header repeats on every page, with the student's fields of the row current when
    // the page starts.
    Banda& c = *f.QRBand1;
    c.tipo = TipoBanda::CabecalhoPagina;
    c.altura = 54;
    // Top of the student's block, under the company data. The offsets below count from it: the
    // closing rule falls at 37 + 16.5 = 53.5, just inside the band's height of 54, so moving
    // either means checking the other.
    const double y0 = 37;
    // The student's name, the lining, the school and the grade wrap whole, what stands below moving down.
    c.texto(0, y0 + 0.5, 14, 4.5, QStringLiteral("Aluno:")).negrito();
    c.quebraEmpurrando(c.campo(14, y0 + 0.5, 96, 4.5, QStringLiteral("nomeCliente")));
    c.texto(112, y0 + 0.5, 18, 4.5, u8("Forração:")).negrito();
    c.quebraEmpurrando(c.campo(130, y0 + 0.5, 28, 4.5, QStringLiteral("tipoForracao")));
    c.texto(158, y0 + 0.5, 16, 4.5, u8("Emissão:")).negrito();
    c.campo(174, y0 + 0.5, l - 174, 4.5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    c.texto(0, y0 + 5.5, 14, 4.5, QStringLiteral("Escola:")).negrito();
    c.quebraEmpurrando(c.campo(14, y0 + 5.5, 96, 4.5, QStringLiteral("DsEscola")));
    c.texto(112, y0 + 5.5, 18, 4.5, u8("Série:")).negrito();
    // Joined for each record as it prints: SERIE "3A" with Turno "Tarde" gives "3A - Tarde". With
    // no shift the dash still prints.
    c.quebraEmpurrando(c.calculado(130, y0 + 5.5, 28, 4.5, [](const Registro& x) {
        return QVariant(x.valor(QStringLiteral("SERIE")).toString() + QStringLiteral(" - ") + x.valor(QStringLiteral("Turno")).toString());
    }));
    c.texto(158, y0 + 5.5, 16, 4.5, QStringLiteral("Status:")).negrito();
    c.campo(174, y0 + 5.5, l - 174, 4.5, QStringLiteral("statusPagamento"));
    // Codes as wide as the largest code, the quantity with its three decimals; the book, grade,
    // publisher and observation wrap whole.
    const struct { double x, w; const char* t; } cols[] = {{0, 16, "PreVenda"},     {16, 15, "Seq"},        {31, 15, "Cod"},
                                                           {46, 38, "Livro"},       {84, 15.5, "Qtd"},      {99.5, 18, "Série"},
                                                           {117.5, 24, "Editora"},  {141.5, 11, "Atend."},  {152.5, 17, "Data Cheg."},
                                                           {169.5, l - 169.5, "Observação"}};
    // The titles take the same small size as the detail fields, whose ten columns share the width.
    for (const auto& k : cols)
        c.texto(k.x, y0 + 11.5, k.w, 4.5, u8(k.t)).negrito().tamanhoFonte(7);
    c.linha(0, y0 + 16.5, l, y0 + 16.5);

    Banda& d = r.banda(TipoBanda::Detalhe, 4.8);
    d.nome = QStringLiteral("QRBand2");
    // Parallel to the ten entries of cols above, by index, as in the students' list.
    const char* campos[] = {"nrOrcamento", "nrOrcamentoDia", "cdProduto", "TITULO",   "nrQtd",
                            "SERIE",       "nomeEditora",    "ATENDIDO",  "dtchegada", "observacao"};
    for (int i = 0; i < 10; ++i) {
        Elemento& e = d.campo(cols[i].x, 0, cols[i].w - (i == 9 ? 0 : 1), 4.5, QString::fromLatin1(campos[i]));
        // Title, grade, publisher and observation, in that order.
        if (i == 3 || i == 5 || i == 6 || i == 9)
            e.comQuebra();
    }
    // Positions 4 and 8 are nrQtd and dtchegada. This holds because the loop above adds the band's
    // elements in the order of campos; an element added before the loop would shift both.
    d.elementos[4].comMascara(zv::casas::mascaraQtd(false, 0)).aDireita();
    d.elementos[8].comMascara(QStringLiteral("dd/mm/yyyy"));
    for (Elemento& e : d.elementos)
        e.tamanhoFonte(7);

    // The height takes in the signature block, whose captions end at 42.5.
    Banda& s = r.banda(TipoBanda::Resumo, 46);
    s.nome = QStringLiteral("QRBand3");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 18, 4.5, QStringLiteral("Listados:")).negrito();
    QrlListadosCompleto = &s.total(18, 1.5, 20, 4.5, Agregado::Contagem, QStringLiteral("cdProduto")).chamado(QStringLiteral("QrlListadosCompleto"));
    s.texto(44, 1.5, 20, 4.5, QStringLiteral("Atendidos:")).negrito();
    // Counts by summing 1 for each row whose ATENDIDO is exactly "SIM" and 0 for the others: SIM,
    // blank, SIM gives 2.
    QrlAtendidos = &s.total(64, 1.5, 20, 4.5, Agregado::Soma, [](const Registro& x) {
                         return QVariant(x.valor(QStringLiteral("ATENDIDO")).toString() == QLatin1String("SIM") ? 1 : 0);
                     }).chamado(QStringLiteral("QrlAtendidos"));
    s.texto(0, 7, 12, 4.5, QStringLiteral("Obs.:")).negrito();
    // The pre-sale's observation prints whole, the receipt lines below moving down.
    s.quebraEmpurrando(s.campo(12, 7, l - 12, 9, QStringLiteral("dsMemo")).alinhado(Qt::AlignLeft | Qt::AlignTop));
    // The observation above starts at 7 with a height of 9, so it ends at 16 and clears this line
    // unless it grows.
    s.texto(0, 20, 16, 4.5, QStringLiteral("Recebi,")).negrito();
    s.texto(16, 20, 40, 4.5, QStringLiteral("____/____/______"));
    s.texto(0, 33, 85, 4.5, QStringLiteral("_________________________________________"));
    s.texto(100, 33, 85, 4.5, QStringLiteral("_________________________________________"));
    // Same left edge and width as the signature line above it, which centres the name under that
    // line.
    s.campo(0, 38, 85, 4.5, QStringLiteral("Apelido")).centralizado();
    s.texto(100, 38, 85, 4.5, QStringLiteral("Funcionário")).centralizado();
}

QString TFrmRelAlunosLivros::titulo(FiltroPagas filtro)
{
    switch (filtro) {
    case FiltroPagas::Todas: return u8("Relação de alunos com Pré-vendas Pagas e Pendentes");
    case FiltroPagas::Pagas: return u8("Relação de alunos com Pré-vendas Pagas");
    case FiltroPagas::NaoPagas: return u8("Relação de alunos com Pré-vendas e Pendentes");
    case FiltroPagas::Nenhum: break;
    }
    // Reached for Nenhum, and gives the same title the constructor sets. With no default in the
    // switch, compilers can warn when a new FiltroPagas value is not handled.
    return u8("Relação de Alunos e Forros solicitados");
}

// Can be called again with other filters: the title, the period and the rows are all set anew each
// time.
bool TFrmRelAlunosLivros::preparaAlunos(const FiltrosEscolares& filtros)
{
    FormCreate();
    QRLblTitulo->texto = titulo(filtros.pagas);
    // In Qt's date formats MM is the month and mm the minutes, unlike the report masks above,
    // which write the month as mm.
    QrlPeriodo->texto = QStringLiteral("De ") + filtros.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                        + filtros.fim.toString(QStringLiteral("dd/MM/yyyy"));
    QRMdRel.defineDados(alunosComPrevendas(db(), filtros));
    return !QRMdRel.dados().vazio();
}

bool TFrmRelAlunosLivros::preparaLivros(const FiltrosEscolares& filtros)
{
    // Comes before the logo is chosen, so that an image loaded from the file is the one left in
    // qrImage.
    m_completo->FormCreate();
    // The logo file beside the program comes first here, then the stored logo.
    const QString arquivo = QDir::current().filePath(QStringLiteral("Logo_Cupom.JPG"));
    // The path is taken from the process's current directory, so the folder the program runs in
    // decides whether the file is found. Without it the image stays as FormCreate left it.
    if (QFile::exists(arquivo))
        m_completo->qrImage->imagem = QImage(arquivo);
    QrMDRelCompleto->defineDados(livrosPorAluno(db(), filtros));
    // The rows are loaded even when the answer is false, so the caller decides on this result
    // whether to show the receipt.
    return !QrMDRelCompleto->dados().vazio();
}

#include "moc_RelAlunosLivros.cpp"
